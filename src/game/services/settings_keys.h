#pragma once
// Every settings-store key the game uses, in one table. The constants carry the keys' exact
// text, misspellings included ("laodingImages", "rulesMetaResponce"): the Java side of the
// host application reads the same keys, so the text is part of the game's interface and must
// never be "corrected". Each constant is named after its key so that a search for either
// finds both.
//
// Kinds: B boolean, I 32-bit integer, T text. "start" is the value every launch writes
// (launch sequence, Policy, Splash); keys without one keep what the previous run left.

#include <string>
#include <string_view>

namespace keys {

using Key = std::string_view;

// --- shell, menus and game ---
inline constexpr Key touchState = "touchState";  // B start true; the scene touch lock, true = open
inline constexpr Key soundState = "soundState";  // B start true; background music on
inline constexpr Key effectState = "effectState";      // B start true; kept, nothing depends on it
inline constexpr Key cookiesShow = "cookiesShow";      // B; the cookies notice was acknowledged
inline constexpr Key isAdShowing = "isAdShowing";      // B; the main-menu promotion overlay shows
inline constexpr Key isOnMain = "isOnMain";            // B; the main menu has been shown
inline constexpr Key privacyload = "privacyload";      // B; the privacy overlay has been closed
inline constexpr Key MoreAppClick = "MoreAppClick";    // B; the more-apps panel has been closed
inline constexpr Key firstLoad = "firstLoad";          // B; false once Play was tapped
inline constexpr Key bannerAllowed = "bannerAllowed";  // B start false; a banner may be asked for
inline constexpr Key ModeSelection = "ModeSelection";  // B; true challenge mode, false free mode
inline constexpr Key StyleNo = "StyleNo";              // I 1..12; target hair style
inline constexpr Key HairColour = "HairColour";        // I 1..12; target hair colour
inline constexpr Key catSelect = "catSelect";          // B; an animal was chosen once
inline constexpr Key giraffSelect = "giraffSelect";
inline constexpr Key lionSelect = "lionSelect";
inline constexpr Key tigerSelect = "tigerSelect";
inline constexpr Key justOnce = "justOnce";              // B start true; written only
inline constexpr Key firstStart = "firstStart";          // B start true; written only
inline constexpr Key isAdLoaded = "isAdLoaded";          // B start false; written only
inline constexpr Key unityAdLoaded = "unityAdLoaded";    // B start false; written only
inline constexpr Key selectionCheck = "selectionCheck";  // B start false; written only
inline constexpr Key Check1 = "Check1";                  // B start false; written only
inline constexpr Key Check2 = "Check2";
inline constexpr Key Check3 = "Check3";
inline constexpr Key Check4 = "Check4";
inline constexpr Key video10Viewed = "video10Viewed";  // B start false; written only
inline constexpr Key video20Viewed = "video20Viewed";
inline constexpr Key video30Viewed = "video30Viewed";
inline constexpr Key status = "status";  // B start false; written only

// --- promotion, ads and bridge ---
inline constexpr Key adData = "adData";    // I start 0; banner height reported by the Java side
inline constexpr Key scaleY = "scaleY";    // B start false; a banner height has been reported
inline constexpr Key useCase = "useCase";  // I start 2; which ad-loading timeline runs
inline constexpr Key load = "load";        // I start 5; seconds the ad-loading bar takes to fill
inline constexpr Key show = "show";  // I start 1; seconds, plus 5, until the interstitial shows
inline constexpr Key isOnLoading = "isOnLoading";              // B; the ad-loading overlay runs
inline constexpr Key BigBannerload = "BigBannerload";          // B; the ad-loading overlay is over
inline constexpr Key BigBannerCross = "BigBannerCross";        // B; the big banner has been closed
inline constexpr Key internetoff = "internetoff";              // B start false
inline constexpr Key downloadBigBanner = "downloadBigBanner";  // B start false
inline constexpr Key downloadmoreapps = "downloadmoreapps";    // B start false
inline constexpr Key laodingImages = "laodingImages";          // B start true
inline constexpr Key downloadAdImageComplete = "downloadAdImageComplete";        // B start false
inline constexpr Key downloadExitImageComplete = "downloadExitImageComplete";    // B start false
inline constexpr Key downloadThumbImageComplete = "downloadThumbImageComplete";  // B start false
inline constexpr Key rulesMetaResponce = "rulesMetaResponce";                    // T start "NULL"
inline constexpr Key rulesExitMetaResponce = "rulesExitMetaResponce";            // T start "NULL"
inline constexpr Key exitImagePath = "exitImagePath";                            // T start "NULL"
inline constexpr Key adImagePath = "adImagePath";                                // T start "NULL"
inline constexpr Key newImagePath = "newImagePath";                              // T start "NULL"
inline constexpr Key rulesloadBiggerBannerResponce = "rulesloadBiggerBannerResponce";  // T
inline constexpr Key rulesloadMoreAppResponce = "rulesloadMoreAppResponce";            // T

// Families: the prefix followed by a number or a name (text and boolean values).
inline constexpr Key gameNamePrefix = "gameName";
inline constexpr Key moregameNamePrefix = "moregameName";
inline constexpr Key downloadCompletePrefix = "downloadComplete";
inline constexpr Key BiggBannerlinkgetPrefix = "BiggBannerlinkget";
inline constexpr Key moregamelinkgetPrefix = "moregamelinkget";
inline constexpr Key ImagePathPrefix = "ImagePath";
// The big banner's completion keys: a member of the "downloadComplete" family.
inline constexpr Key downloadComplete1Prefix = "downloadComplete1";

// A key of a family: its prefix followed by N in decimal ("moregameName" + 3) or by a name
// ("ImagePath" + "gameName1.png").
inline std::string familyKey(Key prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}
inline std::string familyKey(Key prefix, std::string_view name) {
    return std::string(prefix).append(name);
}

// Every key above, and the families: the store reads only these from its file, and keeps a
// write of any other key in memory only. A new key must be added here too.
inline constexpr Key kStoredKeys[] = {touchState,
                                      soundState,
                                      effectState,
                                      cookiesShow,
                                      isAdShowing,
                                      isOnMain,
                                      privacyload,
                                      MoreAppClick,
                                      firstLoad,
                                      bannerAllowed,
                                      ModeSelection,
                                      StyleNo,
                                      HairColour,
                                      catSelect,
                                      giraffSelect,
                                      lionSelect,
                                      tigerSelect,
                                      justOnce,
                                      firstStart,
                                      isAdLoaded,
                                      unityAdLoaded,
                                      selectionCheck,
                                      Check1,
                                      Check2,
                                      Check3,
                                      Check4,
                                      video10Viewed,
                                      video20Viewed,
                                      video30Viewed,
                                      status,
                                      adData,
                                      scaleY,
                                      useCase,
                                      load,
                                      show,
                                      isOnLoading,
                                      BigBannerload,
                                      BigBannerCross,
                                      internetoff,
                                      downloadBigBanner,
                                      downloadmoreapps,
                                      laodingImages,
                                      downloadAdImageComplete,
                                      downloadExitImageComplete,
                                      downloadThumbImageComplete,
                                      rulesMetaResponce,
                                      rulesExitMetaResponce,
                                      exitImagePath,
                                      adImagePath,
                                      newImagePath,
                                      rulesloadBiggerBannerResponce,
                                      rulesloadMoreAppResponce};
inline constexpr Key kStoredFamilies[] = {gameNamePrefix,         moregameNamePrefix,
                                          downloadCompletePrefix, BiggBannerlinkgetPrefix,
                                          moregamelinkgetPrefix,  ImagePathPrefix};

// The four capital letters the promotion texts start as: not empty, not absent.
inline constexpr std::string_view kNullText = "NULL";

}  // namespace keys
