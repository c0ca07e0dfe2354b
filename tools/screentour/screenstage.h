// ScreenStage: the game's application standing at its main menu, on which the screen tour opens
// the game's screens one after another.
//
// The application has started (DBDApp::onInit) with the main menu as its only first mode and
// runs no loop of its own: the stage updates its modes with a fixed step, moves the pointer and
// presses keys as a player would, and leaves drawing to its caller. Between two screens reset
// ends every mode above the menu and puts the settings back to the game's defaults with the
// stage's players: the current one, "Clementine Rose", and nine more with the longest names the
// register shows side by side.
//
//     ScreenStage stage(pApp);
//     stage.reset();
//     stage.push(new DBDGameOptions(nullptr, 0, 0));
//     stage.run(1.0f);
#ifndef DBD_TOOLS_SCREENTOUR_SCREENSTAGE_H
#define DBD_TOOLS_SCREENTOUR_SCREENSTAGE_H

#include <memory>
#include <string>
#include <vector>

class DBDApp;
class GameMode;

class ScreenStage
{
public:
    // The seconds of one update.
    static constexpr float STEP = 1.0f / 30.0f;

    // pApp has run its start-up; not owned.
    explicit ScreenStage(DBDApp* pApp);

    DBDApp* app() const { return m_pApp; }

    // Back to the bare main menu, with the default settings and the stage's players.
    void reset();
    // Pushes the mode (owned by the application from now on) and returns it.
    template <class T> T* push(T* pMode)
    {
        pushMode(pMode);
        return pMode;
    }
    // Updates the modes with STEP until fSeconds have passed (at least once).
    void run(float fSeconds);
    // The pointer moves to (x, y) on the 800 x 600 screen.
    void pointAt(int nX, int nY);
    // A left click at (x, y): move, press, release.
    void click(int nX, int nY);
    // A key pressed and released (SDL key symbol).
    void key(int nKey);
    // Keeps the object until the next reset (what a screen reads while it stands, such as the
    // finished day under the statistics); returns it.
    template <class T> T* keep(T* pObject)
    {
        m_lKept.push_back(std::shared_ptr<void>(pObject, [](void* p) { delete (T*)p; }));
        return pObject;
    }
    // The player's name the stage selects.
    static const char* playerName();

private:
    void pushMode(GameMode* pMode);
    void addPlayers();

    DBDApp* m_pApp;
    std::vector<std::shared_ptr<void>> m_lKept;
};

#endif
