#pragma once
// Partial files: the bytes of a file being saved go to a new file beside the
// target, which is renamed over the target only once it is complete
// (platform/rtl/FileSave.h), so a failed write leaves the old file as it was.
//
// A partial file is named ".esctool-" + process id + "-" + the process's
// start time + "-" + a tag + ".part", in the target's folder: short, so that
// every name the file system takes can be saved; hidden, as a file under way;
// of a shape a user's file does not have by chance. The tag is random, so no
// other user can know a name before it is made and take it first. The
// process id with its start time tell a reader which process wrote it.
// Whether that writer still lives is told by a write lock it holds on the
// file from its creation until the file has its final name or is removed: the
// kernel answers for a lock alike in every pid namespace, where the ids in
// the name mean nothing, and only a process that may write the file can take
// a write lock on it (another user's lock of another kind counts for
// nothing). A partial file of this user's that nobody holds is a leftover of
// a killed run; another user's file of that name is theirs, and stays.
// A save's partial files lie only in stages (below): beside a save's target,
// where another user may rename any file to a partial file's name, only a
// stage nobody holds is removed, with the partial files in it. The program's
// own folder tree is cleaned of both (its downloads and extracts write
// partial files there).
//
// A save writes its partial file in a stage: a folder of the saver's own
// (mode 0700) beside the target, named as a partial file, held open and
// locked (flock) by its saver while the save runs. The file the new one
// replaces is swapped into it, so that it is looked at and removed where no
// other user can rename anything. A stage nobody holds is a leftover too.
// Leftovers are removed beside a target before it is written again, in the
// program folder's tree at start and before every update run. A file of any
// other name stays.

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/FileWrites.h"

// The name of a new partial file of this process in target's folder, with a
// random tag: each call gives another.
std::string PartFileName(const std::string& target);

// Creates the partial file path (it must not exist) with mode less the
// umask, opens it for writing and takes its writer's lock, which lasts as
// long as the descriptor (or a copy of it) stays open: keep it open until the
// file is renamed or removed. Not valid, with errno set, when it cannot.
TFd OpenPartFile(const std::string& path, mode_t mode);

// Creates a new partial file in Folder (an open folder) for the file named
// Target there, of this process and locked as OpenPartFile's; Name gets its
// name. It has the permissions, owner and group of the file it replaces where
// the process may give them (a read-only or private file stays so, another
// user's file stays that user's) or, for a new file, those a new file gets
// (0666 less the umask), as does an empty Target. Not valid, with errno set,
// when it cannot be made.
TFd CreatePartFileIn(int Folder, const std::string& Target, std::string& Name);

// The same in Stage (an open stage, OpenStageIn), with the rights of the
// file named Target in Folder.
TFd CreatePartFileIn(int Stage, int Folder, const std::string& Target, std::string& Name);

// Makes a new stage in Folder (an open folder) and opens and locks it; Name
// gets its name. Not valid, with errno set, when it cannot be made.
TFd OpenStageIn(int Folder, std::string& Name);

// Calls Each with every name in the open Folder ("." and ".." among them).
// False, with errno set, when the folder cannot be read.
bool ForEachName(int Folder, const std::function<void(const char* name)>& Each);

// CreatePartFileIn for the path target; temp gets the partial file's path.
TFd CreatePartFile(const std::string& target, std::string& temp);

// Removes the partial files and stages in folder (and its subfolders when
// Deep is set) that no writer holds any more, in this process or another, whatever its
// pid namespace: the leftovers of a killed run. Every other file stays, those
// being written and every name the program does not give its partial files.
// Answers how many it removed.
int RemoveStalePartFiles(const std::string& folder, bool Deep);
// The stages (and the partial files in them) in an open folder that no saver
// holds any more, without its subfolders: the clean-up before a save.
int RemoveStalePartFilesIn(int Folder);
