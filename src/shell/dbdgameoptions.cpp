/*
 * Adapts the library's options dialog to the game: the constructor picks the sections by whether a
 * level opened it and sets the test sound, and onStart lets the base dialog build its texts in the
 * dialog-title font. Only when opened from the menu does onStart then add the low-resources check
 * box and a separator, which onCallback keeps in step with the application's switch.
 */
#include "shell/dbdgameoptions.h"

#include "shell/dbdapp.h"
#include "shell/dialogkeys.h"

#include "ui/radiobutton.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"

DBDGameOptions::DBDGameOptions(GameMode* pLevel, int nContinueId, int nExitId)
    : GameOptionsDialog(pLevel, nContinueId, nExitId), m_bFromLevel(pLevel != nullptr)
{
    RIR_TRACE("DBDGameOptions::DBDGameOptions");
    // The level form leaves out GOS_DEPTH, so colour depth can only be changed from the menu.
    setSections(m_bFromLevel ? (GOS_TITLE | GOS_VOLUME | GOS_FULLSCREEN)
                             : (GOS_TITLE | GOS_VOLUME | GOS_FULLSCREEN | GOS_DEPTH));
    setTestSample(GameApp::getInstance()->getSample("cajaregistradora1"));
}

DBDGameOptions::~DBDGameOptions()
{
}

void DBDGameOptions::onStart()
{
    RIR_TRACE("DBDGameOptions::onStart");
    RIR::SmartPtr<Theme> pTheme = getApp()->getTheme();
    // The library dialog builds its texts in the theme's default font: it gets the title font
    // for the time it builds.
    RIR::SmartPtr<Font> pDefault = pTheme->getFont("Theme::Default");
    pTheme->addFont("Theme::Default", pTheme->getFont("Theme::DialogTitle"));
    try
    {
        // The theme's default font is put back on both paths; a throw here would otherwise leave
        // every later screen writing in the title font.
        GameOptionsDialog::onStart();
    }
    catch (...)
    {
        pTheme->addFont("Theme::Default", pDefault);
        throw;
    }
    pTheme->addFont("Theme::Default", pDefault);

    // From a level no check box is made, so m_pLowResCheck stays null and onCallback ignores
    // ID_LOW_RESOURCES.
    if (m_bFromLevel)
        return;
    DBDApp* pApp = DBDApp::getInstance();
    RIR::SmartPtr<Table> pControls = getControlsTable();
    pControls->newRow();
    pControls->newCell(2);
    m_pLowResCheck = new RadioButton(this, "LowResMode", ID_LOW_RESOURCES);
    m_pLowResCheck->setFont(pTheme->getFont("Dolly::UI"));
    // Without a DBDApp the box starts unchecked.
    m_pLowResCheck->setChecked(pApp && pApp->isLowResourcesMode());
    pControls->add(m_pLowResCheck.get(), 0x24);
    pControls->newRow();
    pControls->newCell(2);
    addNamedImageTo(pControls, "separator", 0x24);
    layout(true);
}

void DBDGameOptions::onCallback(int nId, int nParam)
{
    RIR_TRACE("DBDGameOptions::onCallback");
    GameOptionsDialog::onCallback(nId, nParam);
    if (nId != ID_LOW_RESOURCES || !m_pLowResCheck)
        return;
    DBDApp* pApp = DBDApp::getInstance();
    if (!pApp)
        return;
    // The box is set from the inverse of the stored switch, not from its own state, so box and
    // switch agree after each click: with "TRUE" stored, the box becomes unchecked and "FALSE" is
    // written.
    m_pLowResCheck->setChecked(!pApp->isLowResourcesMode());
    pApp->setLowResourcesMode(m_pLowResCheck->isChecked());
}

bool DBDGameOptions::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("DBDGameOptions::keyDown");
    // Return and Escape both map to GOD_OK, so Escape also closes the dialog as OK.
    const int nCommand = dialogKeyCommand(nKey, GOD_OK, GOD_OK);
    if (nCommand == NO_KEY_COMMAND)
        return GameOptionsDialog::keyDown(nKey, nModifiers);
    onCallback(nCommand, 0);
    return true;
}
