// Cast scenes: everything a character's body plays, and the playing of it frame by frame through
// the character's own code.
//
// A scene is one sequence in one facing: the legs' sequences ("walk_r_1s", "ask_0_l", ...) played
// on every part the way the character's states play them (Character::playAnimOnce, each part
// naming prefix + its direction code + suffix), once for each look variant the arms have of it
// ("drink_r" with the arms' "_3_2", "stand_u" with "_carry_1"); and the arms' own movements that
// the legs do not share ("take_u", "stopfight_fast_r"), with the body in the legs' nearest
// sequence ("stopfight_") or standing.
//
// playScene advances the character with the body's own animate step (Character::animate) at the
// game's frame time, places a sitting customer's head as a customer on a chair does
// (HeadSitOffsets), and calls back each time the body shows a new picture, until every sequence
// played through once.
#ifndef DBD_TOOLS_CASTKIT_CASTSCENES_H
#define DBD_TOOLS_CASTKIT_CASTSCENES_H

#include "world/character.h"

#include <functional>
#include <string>
#include <vector>

struct CastScene
{
    std::string sPrefix;     // the body's prefix: "walk_", "ask_0_", "stand_"
    std::string sSuffix;     // the body's suffix: "_1s" or ""
    int nDir = 0;            // 0 right, 1 left, 2 up, 3 down
    std::string sArmVariant; // added to the arms' names: "_3_2", "_carry_1", ""
    std::string sArmPrefix;  // an arms-only movement's prefix ("take_"), "" when the arms follow

    // The name the sheets and the check give it: the arms' full name for an arms-only movement
    // ("take_u_carry_2"), else the body's name and the arms' variant ("drink_r_3_2").
    std::string name() const;
};

// The scenes of the character's body, sorted by name.
std::vector<CastScene> castScenes(const Character& character);

// Starts the scene on the character's body as its states start a movement (the facing, the arms'
// look, every part's sequence), without stepping it.
void startScene(Character& character, const CastScene& scene);

// Plays the scene; onFrame(n) is called for the first picture and after each step that changed
// one (n counts them from 0). Returns the number of pictures shown.
int playScene(Character& character, const CastScene& scene,
              const std::function<void(int nFrame)>& onFrame);

#endif
