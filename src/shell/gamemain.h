// The game's main: where the log and the settings file live, the working folder, the crash
// hooks (after the trace of a fatal signal in the log, full screen is switched off and the game
// ends through its emergency exit: app/crashhooks.h), the termination signals (SIGTERM, SIGINT
// and SIGHUP quit without the exit question, the settings saved: app/terminationsignals.h), the
// "-visit" option, and the run of the application with the report of a failure.
//
//     int main(int argc, char** argv) { return gameMain(argc, argv, &makeGameApp); }
//
// The log ("dbd.log") and the settings ("dbdconfig.dat") are in the per-user folder
// "Quillmoor/DustbowlDolly/"; a log larger than 32768 bytes is deleted before the run's first
// line. The working folder becomes the program's own, where the packs are. The log gets
//     (empty line)
//     M: == STARTUP ==
//     M: chdir(<program folder>)
//     M: CWD <current folder>
//     M: initSignals
//     M: Have args                     (with arguments)
// and at the end "M: == END ==" and an empty line. "-visit" as the first argument opens the
// product's page and ends without a window ("M: After launch [-visit]"). Every argument goes to
// the application (GameApp::setArguments).
//
// The per-user folder must be there and writable: without it the game writes nothing anywhere,
// reports the folder on standard error (reportNoDataFolder) and returns 1. Anything but a regular
// file where the log belongs (a link, a FIFO, a folder) is set aside as "dbd.log.bad"
// (app/userfile.h) and reported, on standard error and in the new log.
//
// An RIR::Exception out of the application (its constructor and destructor included) is written
// between two banners with the exception's call trace, and the settings are saved before the
// closing banner (GameApp::onFatalError: once they were read at the start, never over a file
// kept as it was found), so that a fault found mid-run (a damaged picture decoded at its first
// draw, for one) loses nothing the player did:
//     M: ******************** EXCEPTION ********************
//     M:
//     M: Error : <message> [<file>:<line>]
//     M:
//     M: ----- Stack trace -----
//     ...
//     M:
//     M: Settings saved                 (when they were; a failed save logs its reason here)
//     M: ***************************************************
//     M: == END ==
// Whoever started the game reads why it ended on standard error, as for a start that fails,
// with what the trace says of the step that failed (the innermost entry that left a note, the
// note after " - ": for a damaged pack entry, the entry, the pack and the reason):
//     dbd: the game ended on an error: <message>
//     dbd: the step that failed: <function> - <note>
//     dbd: the settings are saved in <settings file>     (when they were)
//     dbd: the log <log file> tells more
// (a save that fails says so instead, "dbd: the game could not be saved: <reason>"). Then the
// platform is shut down and the log report sent; the application is not deleted. The result is
// 1 on this path, 0 on every other.
#ifndef DBD_SHELL_GAMEMAIN_H
#define DBD_SHELL_GAMEMAIN_H

class GameApp;

// The per-user folder of the log and the settings file, and the file-name prefix.
#define DBD_DATA_SUBFOLDER "Quillmoor/DustbowlDolly"
#define DBD_FILE_PREFIX "dbd"
// The log is deleted at start-up when it is larger than this.
constexpr long DBD_LOG_SIZE_LIMIT = 32768;

// Makes the application to run.
typedef GameApp* (*AppFactory)();

// argv[0] is the program; the rest are the arguments. Returns 0, or 1 when an exception ended the
// game (it is reported in the log between the exception banners).
int gameMain(int argc, char** argv, AppFactory pfnMakeApp);

// Deletes the file when it is a regular file larger than nLimit bytes; a missing file, and
// anything that is not a regular file (a link is not followed), is left alone.
void trimLogFile(const char* pszPath, long nLimit);

// Tells whoever started the game, on standard error, that it cannot start without its folder;
// pszProblem names the folder and why (getDataFolder).
void reportNoDataFolder(const char* pszProblem);

#endif
