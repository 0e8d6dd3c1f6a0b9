// The one way the game (and screenset) writes a file: never in place.
//
// The bytes go to a temporary file beside the target ("<target>.tmp", in the same folder so
// that the rename stays on one file system). Every write is checked; at the end the file is
// flushed to the disk (fsync) and closed, and only then renamed over the target, which
// replaces the old file in one step. On any failure the temporary file is removed, the
// target is left exactly as it was (the last whole file, or no file), and the caller is told
// which step failed and the system's error code. A program killed half way leaves at most a
// stale "<target>.tmp" behind, which the next write of the same target reuses.
//
// A target that exists but may not be written (a read-only file) is refused, as writing it in
// place would be; the new file takes the permission bits of the file it replaces.
//
// Paths are native paths (forward slashes, relative to the working folder or absolute). Game
// code turns a game path ("favorite\\prefs.dat") into one with kit_native_path first.
//
// This file and file_writer.cpp use only the C library and POSIX, so any program of the
// project can compile them (screenset writes prefs.dat with them).
//
// Two ways to use it:
//
//   // a whole block at once
//   FileWriteResult r = write_whole_file("favorite/prefs.dat", bytes, 208);
//   if (!r.ok()) ... tell the player ...
//
//   // a file written in pieces (save slots, registry folders): a failure is remembered,
//   // later writes do nothing, and file_writer_finish reports the first failure
//   FileWriter w;
//   file_writer_begin(w, "savedata/save01/cdata00.dat", FILE_WRITER_MAKE_FOLDERS);
//   file_writer_write(w, table_a, sizeof table_a);
//   file_writer_write(w, table_b, sizeof table_b);
//   FileWriteResult r = file_writer_finish(w);  // sync, close, rename; or clean up
//
// A FileWriter that is begun must be finished or cancelled; file_writer_cancel removes the
// temporary file and leaves the target alone.
#pragma once

#include <cstddef>

// The step at which a write failed. FILE_WRITE_OK: the new file is in place.
enum FileWriteStep {
    FILE_WRITE_OK = 0,
    FILE_WRITE_FOLDER = 1,  // a missing folder of the path could not be made
    FILE_WRITE_OPEN = 2,    // the temporary file could not be made (missing or read-only folder,
                            // read-only target, path too long)
    FILE_WRITE_WRITE = 3,   // a write failed or stopped short (disk full, size limit, I/O error)
    FILE_WRITE_SYNC = 4,    // flushing to the disk failed
    FILE_WRITE_CLOSE = 5,   // closing failed (a delayed write error)
    FILE_WRITE_RENAME = 6,  // the finished file could not replace the target
};

struct FileWriteResult {
    int step = FILE_WRITE_OK;  // a FileWriteStep
    int error = 0;             // the system error code (errno) of the failure, 0 when none
    bool ok() const { return step == FILE_WRITE_OK; }
};

// Flags of file_writer_begin and write_whole_file.
constexpr int FILE_WRITER_MAKE_FOLDERS = 1;  // make the missing folders of the target's path
// Leave the flush of the folder to the caller: a program that writes a batch of new files into
// one folder flushes it once, with file_writer_sync_folder, after the last file is in place.
// Until then a finished file's bytes are on the disk but its name may not be.
constexpr int FILE_WRITER_NO_FOLDER_SYNC = 2;

constexpr std::size_t FILE_WRITER_PATH_MAX = 1024;

struct FileWriter {
    int fd = -1;
    FileWriteResult result;    // the first failure; once set, writes do nothing
    long long written = 0;     // bytes that reached the temporary file
    int flags = 0;             // of file_writer_begin
    bool hole_at_end = false;  // the last bytes were zero blocks skipped, not yet written
    char target[FILE_WRITER_PATH_MAX] = {};
    char temp[FILE_WRITER_PATH_MAX + 8] = {};
};

// Starts a new file for `path`: makes the temporary file beside it (and the missing folders
// with FILE_WRITER_MAKE_FOLDERS). Returns the writer's result so far.
FileWriteResult file_writer_begin(FileWriter& w, const char* path, int flags = 0);
// Appends `size` bytes. Returns false once the writer has failed (now or earlier).
bool file_writer_write(FileWriter& w, const void* data, std::size_t size);
// Starts writing the bytes so far out to the disk without waiting for it, so that the flush of
// file_writer_finish later has little left to wait for. A program that writes many files
// starts each one's flush as soon as it is written and finishes them all at the end. Nothing is
// reported here: a failure shows at the finish.
void file_writer_start_flush(FileWriter& w);
// Flushes, closes and renames over the target; on a failure (now or earlier) removes the
// temporary file instead. The writer is then spent.
FileWriteResult file_writer_finish(FileWriter& w);
// Abandons the file: closes and removes the temporary file; the target is untouched.
void file_writer_cancel(FileWriter& w);
// Flushes the folder holding `path` (a native path), so that the files renamed into it keep
// their names on the disk. A file system that cannot do this is not reported.
void file_writer_sync_folder(const char* path);

// Begin, one write, finish.
FileWriteResult write_whole_file(const char* path, const void* data, std::size_t size, int flags = 0);

// A short English name of a step ("open", "write", ...), for logs and test messages.
const char* file_write_step_name(int step);

// ---------------------------------------------------------------- test seam
// Makes the writer fail on purpose, so that tests can show what a full disk, a read-only
// folder or a killed program leaves behind. The fault stays until cleared and applies to
// every writer.
struct FileWriteFault {
    int step = FILE_WRITE_OK;  // the step that fails (FILE_WRITE_OK: no fault)
    long long at_byte = 0;     // FILE_WRITE_WRITE: bytes that still reach the file first
    int error = 0;             // the error code reported (0: EIO)
    bool killed = false;       // stop there as a killed program would: nothing is cleaned up
                               // (the temporary file stays), nothing more is written or renamed
};
void file_writer_set_fault(const FileWriteFault& fault);
void file_writer_clear_fault();
