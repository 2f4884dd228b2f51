#pragma once
// One function per subject; each writes its pictures into the output. File names and sizes
// are listed in ART.md.

#include "core/output.h"

namespace assetgen {

void makeUiButtons(Output& out);
void makeUiPanels(Output& out);
void makePrivacyAndAdLoading(Output& out);
void makePromotionPanels(Output& out);
void makeBackgrounds(Output& out);
void makeTools(Output& out);

}  // namespace assetgen
