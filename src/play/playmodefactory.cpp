// PlayModeFactory: the game's LevelFactory (play/playmodefactory.h).
#include "play/playmodefactory.h"

#include "play/playmode.h"

#include "rir2/calltrace.h"

GameMode* PlayModeFactory::createLevel(DifficultyManager* pDifficulty, int nScoreTotal)
{
    RIR_TRACE("PlayModeFactory::createLevel");
    // Each level takes the seed held when it is created, so setSeed affects only later levels; the
    // running score is set before returning.
    PlayMode* pLevel = new PlayMode(pDifficulty, m_nSeed);
    pLevel->setScoreTotal(nScoreTotal);
    return pLevel;
}
