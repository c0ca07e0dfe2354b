// The settings file: where everything the program keeps between runs is stored.
//
// Form: one zlib stream (compression level 9) whose content is the object-stream signature byte
// 05, one byte 00, and the String-to-String table in the object streamer's hash form (13, the
// pair count, then key and value strings), in the table's own order:
//     { "A": "B" }  ->  inflates to 05 00 13 01 12 01 41 12 01 42
// A key or value holds at most RIR::STRING_MAX_LENGTH bytes: the writer refuses what the reader
// would refuse.
//
// The file holds the player's profiles, save slots and high scores, so a write never puts the
// old file at risk: the table goes to a temporary file of a name of its own in the same folder
// ("<path>.tmp" and six characters, made exclusively, so that two programs saving into one
// folder never meet and no link planted there is followed), every write is checked, the data is
// synced to disk, and only then is the temporary file renamed over the old one. A write that
// fails at any point leaves the old file as it was and no temporary file behind.
//
// The file is a per-user file (app/userfile.h): it is read without following a link and without
// waiting on a FIFO, and anything but a regular file is refused. Reading tells a damaged file
// (its content fails the checks, or it is no regular file) from one the system failed to read
// (it could not be opened or read: an I/O error, no permission, no memory, too many open files;
// zlib without memory for its state or its window counts the same, since it says nothing of the
// file):
// only a damaged file may be moved aside to "<path>.bad" (earlier copies move on to
// "<path>.bad.1" and further, none is ever deleted) and replaced; the caller leaves a file the
// system failed to read where it is and writes nothing over it.
//
// Usage:
//     RIR::Hash<RIR::String, RIR::String> table;
//     SettingsFile::read(sPath.c_str(), table);   // raises when the file is missing or bad
//     switch (SettingsFile::load(sPath.c_str(), table, &sReason))  // never raises: what it found
//     SettingsFile::write(sPath.c_str(), table);  // raises when the file could not be replaced
#ifndef DIZIDOR_APP_SETTINGSFILE_H
#define DIZIDOR_APP_SETTINGSFILE_H

#include "rir2/hash.h"
#include "rir2/rirstring.h"

class SettingsFile
{
public:
    typedef RIR::Hash<RIR::String, RIR::String> Table;

    // Reads the file at pszPath into table (emptied first). Raises FileAccessException when the
    // file cannot be opened or is not a regular file ("SettingsFile::read : <path> is a FIFO, not
    // a regular file") and the streams' own exceptions (BadStreamFormatException, ...) when its
    // content is not exactly a settings file: a compressed stream that is cut, damaged or fails
    // its check, wrong tags, a value cut short, anything after the table or after the compressed
    // stream. On failure the table may hold part of the file; callers read into a scratch table
    // and keep it only when the read succeeded.
    static void read(const char* pszPath, Table& table);

    // What load found at the path.
    enum ReadResult
    {
        READ_OK,      // the file was read into the table
        READ_MISSING, // nothing is at the path
        READ_DAMAGED, // the file is no regular file, or its content is not a settings file
        READ_FAILED   // the system failed to look at, open or read it, or had no memory to
                      // decode it: the file may be whole
    };
    // Reads like read, without raising: what it found, and in *psReason (may be null) the
    // message read would have raised ("SettingsFile::read : can't open <path> (Input/output
    // error)", "ZStream::checkEnd : the compressed data is cut short", ...). A call interrupted
    // by a signal is made again; one that keeps being interrupted is READ_FAILED. On anything
    // but READ_OK the table may hold part of the file.
    static ReadResult load(const char* pszPath, Table& table, RIR::String* psReason);

    // Replaces the file at pszPath by one holding table (see above). Raises BadParmException when
    // a key or value is longer than RIR::STRING_MAX_LENGTH bytes (naming the key),
    // FileAccessException when the temporary file cannot be made, written or synced, or cannot
    // be renamed over the old file ("SettingsFile::write : can't write <path> (No space left on
    // device)", "... can't replace <path> (Is a directory)"), and FatalErrorException when
    // compression fails; the old file is then unchanged and no temporary file is left. Raises
    // FileAccessException too when the folder cannot be synced after the rename ("... can't sync
    // the folder of <path> (Input/output error)"): the new file is then in place but may not
    // outlive a crash, so the save counts as failed and the next one tries again.
    static void write(const char* pszPath, Table& table);

    // Moves whatever is at pszPath aside to getBadPath(pszPath), earlier copies moving on
    // (setAsideUserFile: none is written over or deleted). Returns true when it was moved; false
    // when there was nothing to move, every place for a copy is taken or a move failed, with
    // *psProblem (may be null) saying which. Never raises.
    static bool keepAside(const char* pszPath, RIR::String* psProblem = nullptr);

    // Whether anything is at pszPath, readable or not, a regular file or not (a link is not
    // followed). Never raises.
    static bool isPresent(const char* pszPath);

    // Deletes the temporary files that saves into pszPath's folder left behind when they were cut
    // short (the program killed while writing): regular files named like write's temporary files
    // that have not changed for a minute, so that a save under way elsewhere is left alone.
    // Returns how many went. Never raises.
    static int removeStaleTemps(const char* pszPath);

    // "<path>.tmp": the start of the names of write's temporary files, which add six characters.
    static RIR::String getTempPath(const char* pszPath);
    // "<path>.bad": where keepAside puts a file that could not be read.
    static RIR::String getBadPath(const char* pszPath);
};

#endif
