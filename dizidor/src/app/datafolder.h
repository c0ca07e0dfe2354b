// Folders of the running program: the per-user data folder and a few path queries.
//
// The per-user data folder is where the settings file and the log live. It is the user's data
// home with the program's own sub-path below it. The data home is the first of these that names
// an absolute folder: $XDG_DATA_HOME; $HOME/.local/share; the ".local/share" of the account's
// home folder in the password database. A place that is not set, empty or relative is passed
// over for the next one (a relative path is never taken from the current folder), so the folder
// is always an absolute path, whatever the current folder is or becomes:
//     RIR::String sFolder = getDataFolder("Quillmoor/DustbowlDolly");
//     // "/home/ann/.local/share/Quillmoor/DustbowlDolly/"
// Folder texts returned here end in "/", so a file name is simply appended. None of these
// functions throws; each failure has its own answer, documented below.
#ifndef DIZIDOR_APP_DATAFOLDER_H
#define DIZIDOR_APP_DATAFOLDER_H

#include "rir2/rirstring.h"

// The per-user folder with its sub-path, ending in "/": the user's data home, created when
// missing, and below it the sub-path (parts separated by "/" or "\", empty parts skipped), each
// folder created when missing; a null pszSubPath answers the data home itself. "" when that
// folder cannot be made or written, or no absolute data home is known; *psProblem (may be null)
// then says why, naming the folder that failed and the system's reason:
//     "the folder /home/ann/.local/share/Quillmoor/DustbowlDolly/ cannot be written (Permission
//      denied)"
//     "the folder /media/ro/Quillmoor/DustbowlDolly/ cannot be made: /media/ro/Quillmoor cannot
//      be made (Read-only file system)"
//     "the folder /home/ann/data/Quillmoor/DustbowlDolly/ cannot be made (Permission denied)"
//     "the folder /home/ann/xdg/Quillmoor/DustbowlDolly/ cannot be made: /home/ann/xdg is not a
//      folder"
//     "the folder /media/usb/Quillmoor/DustbowlDolly/ cannot be made: /media/usb is a link that
//      cannot be followed (No such file or directory)"   (a drive not mounted; a loop of links:
//      "(Too many levels of symbolic links)")
//     "no folder for the game's data is known: XDG_DATA_HOME is not set, HOME ("relhome") is
//      not an absolute path and the account has no home folder"
// A data home that names an absolute folder is the one: when its folder cannot be made or
// written there is no other folder to fall back to, since the game's settings and profiles live
// in this one, and a game playing from another would seem to have lost them (and would keep what
// it writes where the next run does not look).
RIR::String getDataFolder(const char* pszSubPath, RIR::String* psProblem = nullptr);

// Whether a new file can be made with pszFolder as prefix: a probe file of a random name that
// does not exist yet is created (exclusively, so nothing already there is touched) and deleted
// again. The folder text is used unchanged, so it must end in "/" to probe inside the folder;
// "" (or null) probes the current folder. *pnError (may be null) gets the errno of a failed
// probe, 0 for a successful one.
bool isFolderWritable(const char* pszFolder, int* pnError = nullptr);

// The current folder ending in "/"; "" when it cannot be read.
RIR::String getCurrentDir();

// The absolute form of pszPath: a relative path is taken from the current folder, "." parts and
// empty parts are dropped and ".." removes the part before it (never above "/"). The path need
// not exist; symbolic links are not followed. A trailing "/" is kept. "" for a null or empty
// path and when the current folder cannot be read.
RIR::String getFullPath(const char* pszPath);

#endif
