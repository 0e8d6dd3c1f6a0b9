#include "shell/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FileWriteFault g_fault;

enum { FAULT_NONE, FAULT_FAILS, FAULT_KILLED };

int injected(int step) {
    if (g_fault.step == FILE_WRITE_OK || g_fault.step != step) return FAULT_NONE;
    return g_fault.killed ? FAULT_KILLED : FAULT_FAILS;
}

int fault_error() { return g_fault.error != 0 ? g_fault.error : EIO; }

void fail(FileWriter& w, int step, int error) {
    if (!w.result.ok()) return;
    w.result.step = step;
    w.result.error = error;
}

// The killed-program fault: the descriptor goes (the system closes it) and nothing is
// cleaned up, so the temporary file stays where it is.
void die_here(FileWriter& w, int step) {
    if (w.fd >= 0) ::close(w.fd);
    w.fd = -1;
    w.temp[0] = 0;  // nothing will remove it
    fail(w, step, fault_error());
}

// Makes every missing folder on the way to `path`'s own folder.
bool make_folders(const char* path) {
    char buf[FILE_WRITER_PATH_MAX];
    const size_t n = std::strlen(path);
    if (n >= sizeof buf) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(buf, path, n + 1);
    for (size_t i = 1; i < n; ++i) {
        if (buf[i] != '/') continue;
        buf[i] = 0;
        if (::mkdir(buf, 0777) != 0) {
            if (errno != EEXIST) return false;
            struct stat st {};
            if (::stat(buf, &st) != 0) return false;
            if (!S_ISDIR(st.st_mode)) {
                errno = ENOTDIR;
                return false;
            }
        }
        buf[i] = '/';
    }
    return true;
}

// Flushes the folder holding `path`, so that the rename itself reaches the disk. Some file
// systems cannot do this; the new file is in place either way, so a failure is not reported.
void sync_folder_of(const char* path) {
    char dir[FILE_WRITER_PATH_MAX];
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::strcpy(dir, ".");
    } else if (slash == path) {
        std::strcpy(dir, "/");
    } else {
        const size_t n = static_cast<size_t>(slash - path);
        std::memcpy(dir, path, n);
        dir[n] = 0;
    }
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void discard_temp(FileWriter& w) {
    if (w.fd >= 0) ::close(w.fd);
    w.fd = -1;
    if (w.temp[0]) ::unlink(w.temp);
    w.temp[0] = 0;
}

}  // namespace

FileWriteResult file_writer_begin(FileWriter& w, const char* path, int flags) {
    w = FileWriter{};
    w.flags = flags;
    const size_t n = path ? std::strlen(path) : 0;
    if (n == 0 || n >= sizeof w.target) {
        fail(w, FILE_WRITE_OPEN, n == 0 ? ENOENT : ENAMETOOLONG);
        return w.result;
    }
    std::memcpy(w.target, path, n + 1);
    std::snprintf(w.temp, sizeof w.temp, "%s.tmp", path);

    if ((flags & FILE_WRITER_MAKE_FOLDERS) && !make_folders(path)) {
        fail(w, FILE_WRITE_FOLDER, errno);
        w.temp[0] = 0;
        return w.result;
    }

    // An existing target keeps its permission bits; a read-only one is refused.
    mode_t mode = 0666;
    struct stat st {};
    if (::stat(path, &st) == 0) {
        if (::access(path, W_OK) != 0) {
            fail(w, FILE_WRITE_OPEN, errno);
            w.temp[0] = 0;
            return w.result;
        }
        mode = st.st_mode & 07777;
    }

    if (injected(FILE_WRITE_OPEN) == FAULT_FAILS) {
        fail(w, FILE_WRITE_OPEN, fault_error());
        w.temp[0] = 0;
        return w.result;
    }
    w.fd = ::open(w.temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (w.fd < 0) {
        fail(w, FILE_WRITE_OPEN, errno);
        w.temp[0] = 0;
        return w.result;
    }
    // A stale temporary file left by a killed program may carry other bits; set them anew
    // (the umask already applied to a newly made file).
    if (mode != 0666) ::fchmod(w.fd, mode);
    if (injected(FILE_WRITE_OPEN) == FAULT_KILLED) die_here(w, FILE_WRITE_OPEN);
    return w.result;
}

namespace {

bool put_bytes(FileWriter& w, const char* p, std::size_t size);

constexpr std::size_t HOLE_BLOCK = 4096;

bool is_zero_block(const char* p) {
    static const char zeros[HOLE_BLOCK] = {};
    return std::memcmp(p, zeros, HOLE_BLOCK) == 0;
}

// Most of a save slot is empty table rows. A block of zeros that starts on a block boundary
// of the file is skipped with a seek instead of written: the file reads back byte for byte the
// same, and the disk only stores (and the flush only waits for) the rows that hold something.
// A file that ends in skipped blocks gets its length at the finish.
bool put_bytes_leaving_holes(FileWriter& w, const char* p, std::size_t size) {
    std::size_t run = 0;  // p[run..i) is still to be written
    std::size_t i = 0;
    while (i < size) {
        const long long offset = w.written + static_cast<long long>(i - run);  // of p[i]
        const std::size_t lead = static_cast<std::size_t>((HOLE_BLOCK - offset % HOLE_BLOCK) % HOLE_BLOCK);
        if (lead > 0) {  // up to the next block boundary: always written
            i += lead < size - i ? lead : size - i;
            continue;
        }
        if (size - i < HOLE_BLOCK || !is_zero_block(p + i)) {
            i += size - i < HOLE_BLOCK ? size - i : HOLE_BLOCK;
            continue;
        }
        if (i > run && !put_bytes(w, p + run, i - run)) return false;
        std::size_t end = i + HOLE_BLOCK;
        while (size - end >= HOLE_BLOCK && is_zero_block(p + end)) end += HOLE_BLOCK;
        if (::lseek(w.fd, static_cast<off_t>(end - i), SEEK_CUR) < 0) {
            fail(w, FILE_WRITE_WRITE, errno);
            return false;
        }
        w.written += static_cast<long long>(end - i);
        w.hole_at_end = true;
        run = i = end;
    }
    return run >= size || put_bytes(w, p + run, size - run);
}

}  // namespace

bool file_writer_write(FileWriter& w, const void* data, std::size_t size) {
    if (!w.result.ok() || w.fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    // An injected fault counts the bytes that reach the file: those runs write every byte.
    if (g_fault.step == FILE_WRITE_OK) return put_bytes_leaving_holes(w, p, size);
    return put_bytes(w, p, size);
}

namespace {

bool put_bytes(FileWriter& w, const char* p, std::size_t size) {
    if (size > 0) w.hole_at_end = false;
    while (size > 0) {
        size_t chunk = size;
        bool cut = false;
        if (injected(FILE_WRITE_WRITE) != FAULT_NONE) {
            const long long room = g_fault.at_byte > w.written ? g_fault.at_byte - w.written : 0;
            if (static_cast<unsigned long long>(room) < chunk) {
                chunk = static_cast<size_t>(room);
                cut = true;
            }
        }
        if (chunk > 0) {
            const ssize_t put = ::write(w.fd, p, chunk);
            if (put < 0) {
                if (errno == EINTR) continue;
                fail(w, FILE_WRITE_WRITE, errno);
                return false;
            }
            if (put == 0) {
                fail(w, FILE_WRITE_WRITE, ENOSPC);
                return false;
            }
            w.written += put;
            p += put;
            size -= static_cast<size_t>(put);
            if (static_cast<size_t>(put) < chunk) continue;  // a short write: try the rest
        }
        if (cut) {
            if (g_fault.killed)
                die_here(w, FILE_WRITE_WRITE);
            else
                fail(w, FILE_WRITE_WRITE, fault_error());
            return false;
        }
    }
    return true;
}

}  // namespace

void file_writer_start_flush(FileWriter& w) {
    if (!w.result.ok() || w.fd < 0) return;
    // A file ending in skipped zero blocks gets its length first, so that the flush covers it.
    if (w.hole_at_end) {
        if (::ftruncate(w.fd, static_cast<off_t>(w.written)) != 0) {
            fail(w, FILE_WRITE_WRITE, errno);
            return;
        }
        w.hole_at_end = false;
    }
#ifdef __linux__
    ::sync_file_range(w.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

FileWriteResult file_writer_finish(FileWriter& w) {
    if (w.result.ok() && w.fd < 0) fail(w, FILE_WRITE_OPEN, EBADF);  // never begun
    if (!w.result.ok()) {
        discard_temp(w);
        return w.result;
    }

    // A file that ends in skipped zero blocks takes its full length now.
    if (w.hole_at_end && ::ftruncate(w.fd, static_cast<off_t>(w.written)) != 0) {
        fail(w, FILE_WRITE_WRITE, errno);
        discard_temp(w);
        return w.result;
    }

    // Flush to the disk. A killed program stops before this, with every byte written.
    if (injected(FILE_WRITE_SYNC) == FAULT_KILLED) {
        die_here(w, FILE_WRITE_SYNC);
        return w.result;
    }
    if (injected(FILE_WRITE_SYNC) == FAULT_FAILS)
        fail(w, FILE_WRITE_SYNC, fault_error());
    else if (::fsync(w.fd) != 0)
        fail(w, FILE_WRITE_SYNC, errno);

    // Close: on some file systems a delayed write error shows only here.
    if (w.result.ok()) {
        const int closed = ::close(w.fd);
        const int close_error = errno;
        w.fd = -1;
        if (injected(FILE_WRITE_CLOSE) == FAULT_FAILS)
            fail(w, FILE_WRITE_CLOSE, fault_error());
        else if (closed != 0)
            fail(w, FILE_WRITE_CLOSE, close_error);
    }

    // Rename over the target. A killed program stops before this, with the file closed.
    if (w.result.ok()) {
        if (injected(FILE_WRITE_RENAME) == FAULT_KILLED || injected(FILE_WRITE_CLOSE) == FAULT_KILLED) {
            die_here(w, FILE_WRITE_RENAME);
            return w.result;
        }
        if (injected(FILE_WRITE_RENAME) == FAULT_FAILS)
            fail(w, FILE_WRITE_RENAME, fault_error());
        else if (::rename(w.temp, w.target) != 0)
            fail(w, FILE_WRITE_RENAME, errno);
    }
    if (!w.result.ok()) {
        discard_temp(w);
        return w.result;
    }
    w.temp[0] = 0;
    if ((w.flags & FILE_WRITER_NO_FOLDER_SYNC) == 0) sync_folder_of(w.target);
    return w.result;
}

void file_writer_sync_folder(const char* path) { sync_folder_of(path); }

void file_writer_cancel(FileWriter& w) {
    const bool was_open = w.fd >= 0;
    discard_temp(w);
    if (was_open) fail(w, FILE_WRITE_OPEN, ECANCELED);
}

FileWriteResult write_whole_file(const char* path, const void* data, std::size_t size, int flags) {
    FileWriter w;
    file_writer_begin(w, path, flags);
    file_writer_write(w, data, size);
    return file_writer_finish(w);
}

const char* file_write_step_name(int step) {
    switch (step) {
        case FILE_WRITE_OK: return "ok";
        case FILE_WRITE_FOLDER: return "folder";
        case FILE_WRITE_OPEN: return "open";
        case FILE_WRITE_WRITE: return "write";
        case FILE_WRITE_SYNC: return "sync";
        case FILE_WRITE_CLOSE: return "close";
        case FILE_WRITE_RENAME: return "rename";
        default: return "unknown";
    }
}

void file_writer_set_fault(const FileWriteFault& fault) { g_fault = fault; }

void file_writer_clear_fault() { g_fault = FileWriteFault{}; }
