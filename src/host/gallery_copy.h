#pragma once
// The desktop stand-in for the device gallery: each saved photo becomes a new file in the
// gallery folder, named after the moment of saving. An earlier photo is never overwritten,
// even when two saves fall into the same second or another program made the name first, and
// a copy cut short (a kill, a full disk) never shows as a broken photo: the bytes go into a
// hidden temporary file first, which gets the photo's name only once it is whole.

#include <ctime>
#include <optional>
#include <string>

namespace host {

// Copies SOURCE into GALLERYDIR (made if missing) as "Tuftalon_YYYYMMDD_HHMMSS.png" in local
// time of WHEN, or "..._2.png", "..._3.png" when that name is taken. Returns the new file's
// path; nothing (reason in *why) when the source cannot be read or no file can be made.
std::optional<std::string> copyIntoGallery(const std::string& source, const std::string& galleryDir,
                                           std::time_t when, std::string* why = nullptr);

// Removes the temporary files that copies killed part-way left in GALLERYDIR; those of a
// copy still running in another process are left alone. Returns how many went.
int removeAbandonedGalleryCopies(const std::string& galleryDir);

}  // namespace host
