#pragma once
// Whether a downloaded file is a PNG the game can show: within the size a promotion picture
// can sensibly have, and decoding whole, read one row at a time so that checking a huge
// picture costs a row of memory. Runs on the downloader's worker thread.

#include <string>

bool promotionPictureIsUsable(const std::string& path, std::string& reason);
