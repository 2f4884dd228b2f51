#pragma once
// Whether a downloaded file is a PNG the game can show: it must decode whole, within a size
// a promotion picture can sensibly have. Runs on the downloader's worker thread.

#include <string>

bool promotionPictureIsUsable(const std::string& path, std::string& reason);
