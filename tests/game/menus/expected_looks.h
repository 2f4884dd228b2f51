#pragma once
// The style selection's twelve looks in card order, as a player sees them: the "StyleNo" and
// "HairColour" each writes and the salon it opens. Written down once for the in-process
// screen tests and the scripted runs of the built game.

namespace menustest {

struct ExpectedLook {
    int styleNo, hairColour;
    const char* salon;
};

inline constexpr ExpectedLook kExpectedLooks[12] = {
    {1, 7, "GamePlaySceneCatSpa"},    {2, 4, "GamePlaySceneTigerSpa"},
    {3, 1, "GamePlaySceneGiraffSpa"}, {4, 2, "GamePlaySceneCatSpa"},
    {5, 3, "GamePlaySceneGiraffSpa"}, {6, 7, "GamePlaySceneLionSpa"},
    {7, 6, "GamePlaySceneCatSpa"},    {8, 11, "GamePlaySceneTigerSpa"},
    {9, 1, "GamePlaySceneLionSpa"},   {10, 10, "GamePlaySceneGiraffSpa"},
    {11, 11, "GamePlaySceneLionSpa"}, {12, 8, "GamePlaySceneTigerSpa"},
};

}  // namespace menustest
