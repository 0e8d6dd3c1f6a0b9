// The safe file writer: a failure at any step (open, a write at byte n, flush, close, rename,
// or a program killed at one of them) leaves the old file whole and is reported.
#include "shell/file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/shell_test_dir.h"

namespace {

namespace fs = std::filesystem;
using shell_test::read_bytes;
using shell_test::write_bytes;

// Writes files whole or in pieces and compares the target's bytes, the reported step and error,
// and whether the .tmp file remains. The contents come from this helper: bytes start at seed and
// rise by 7, wrapping at 256, so two different byte seeds differ at every position and a mix of
// old and new data would show. Most failures come from a fault that a test arms before writing;
// the last two tests use real permissions and a real size limit. Piecewise writing goes begin, any
// number of writes, then finish or cancel.
std::vector<unsigned char> pattern(size_t n, unsigned char seed) {
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(seed + i * 7);
    return v;
}

class FileWriterTest : public ::testing::Test {
  protected:
    // Runs even when a failed ASSERT leaves a test early, so an armed fault cannot reach the next
    // test.
    void TearDown() override { file_writer_clear_fault(); }
    // The tests name their files relative to the working folder; this member lives for exactly one
    // test.
    shell_test::ScopedGameFolder folder_;
};

TEST_F(FileWriterTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
    write_bytes("prefs.dat", pattern(300, 1));
    ::chmod("prefs.dat", 0640);
    const auto fresh = pattern(208, 9);
    const FileWriteResult r = write_whole_file("prefs.dat", fresh.data(), fresh.size());
    ASSERT_TRUE(r.ok()) << file_write_step_name(r.step) << " " << r.error;
    EXPECT_EQ(read_bytes("prefs.dat"), fresh);  // the longer old file is gone, not overwritten in part
    EXPECT_FALSE(fs::exists("prefs.dat.tmp"));
    struct stat st {};
    // A newly created file would get 0644 under the common umask 022, so 0640 shows that the mode
    // was copied from the old file.
    ASSERT_EQ(::stat("prefs.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file's permissions carry over
}

// Zero blocks are left as holes: the file must still read back byte for byte, whatever the
// piece boundaries, and an old longer target or a stale temporary file must not show through.
TEST_F(FileWriterTest, ZeroBlocksReadBackExactlyInAnyPieces) {
    // The 21480 bytes are five blocks of 4096 and a rest of 1000. Block 0 starts with data, block
    // 1 is all zero, block 2 holds a single non-zero byte, and everything after it is zero.
    // Because the file ends in a hole, skipping over the zeros is not enough: its length has to be
    // set as well.
    std::vector<unsigned char> data(5 * 4096 + 1000, 0);
    for (size_t i = 0; i < 300; ++i) data[i] = static_cast<unsigned char>(i + 1);  // data, then zeros
    data[2 * 4096 + 17] = 9;                                                       // one byte inside a block
    data[3 * 4096 + 5] = 0;  // an all-zero tail of 2 blocks and a bit
    // These are end offsets, not lengths. Three zeros mean one single write, 4095 and 4097
    // straddle a block edge by one byte, and the repeated 4096 yields no second piece.
    const size_t cuts[][3] = {{0, 0, 0}, {1, 4095, 4097}, {300, 8192, 12288}, {4096, 4096, 20000}};
    for (const auto& cut : cuts) {
        // Both leftovers are longer than the new 21480 bytes, so stale bytes could show inside the
        // holes or past the end.
        write_bytes("big.dat", pattern(40000, 3));
        write_bytes("big.dat.tmp", pattern(30000, 5));
        FileWriter w;
        file_writer_begin(w, "big.dat");
        size_t at = 0;
        for (size_t c : cut) {
            const size_t end = c > data.size() ? data.size() : c;
            // The comma keeps both steps under the if, so the position moves only when a piece was
            // written.
            if (end > at) file_writer_write(w, data.data() + at, end - at), at = end;
        }
        file_writer_write(w, data.data() + at, data.size() - at);
        const FileWriteResult r = file_writer_finish(w);
        ASSERT_TRUE(r.ok()) << file_write_step_name(r.step) << " " << r.error;
        EXPECT_EQ(read_bytes("big.dat"), data)
            << "pieces cut at " << cut[0] << ", " << cut[1] << ", " << cut[2];
    }
    // Here no block holds data, so the length alone makes the file.
    const std::vector<unsigned char> zeros(3 * 4096, 0);  // nothing but zeros
    ASSERT_TRUE(write_whole_file("zero.dat", zeros.data(), zeros.size()).ok());
    EXPECT_EQ(read_bytes("zero.dat"), zeros);
}

struct FaultCase {
    const char* name;
    // The values are the failing step, the byte offset for a write, the error number and whether
    // the program counts as killed there.
    FileWriteFault fault;
    int expected_step;
    bool temp_left;  // a killed program leaves its temporary file behind
};

TEST_F(FileWriterTest, EveryFailureKeepsTheLastWholeFileAndIsReported) {
    const FaultCase cases[] = {
        {"read-only folder", {FILE_WRITE_OPEN, 0, EACCES, false}, FILE_WRITE_OPEN, false},
        {"killed after the open", {FILE_WRITE_OPEN, 0, 0, true}, FILE_WRITE_OPEN, true},
        {"disk full at once", {FILE_WRITE_WRITE, 0, ENOSPC, false}, FILE_WRITE_WRITE, false},
        {"size limit at byte 100", {FILE_WRITE_WRITE, 100, EFBIG, false}, FILE_WRITE_WRITE, false},
        {"killed at byte 100", {FILE_WRITE_WRITE, 100, 0, true}, FILE_WRITE_WRITE, true},
        {"flush fails", {FILE_WRITE_SYNC, 0, EIO, false}, FILE_WRITE_SYNC, false},
        {"killed before the flush", {FILE_WRITE_SYNC, 0, 0, true}, FILE_WRITE_SYNC, true},
        {"close fails", {FILE_WRITE_CLOSE, 0, EIO, false}, FILE_WRITE_CLOSE, false},
        {"rename fails", {FILE_WRITE_RENAME, 0, EXDEV, false}, FILE_WRITE_RENAME, false},
        {"killed before the rename", {FILE_WRITE_RENAME, 0, 0, true}, FILE_WRITE_RENAME, true},
    };
    const auto old_bytes = pattern(208, 3);
    const auto new_bytes = pattern(208, 77);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes("prefs.dat", old_bytes);
        // A failed EXPECT does not stop the loop, so each row clears what an earlier one may have
        // left.
        fs::remove("prefs.dat.tmp");
        file_writer_set_fault(c.fault);
        const FileWriteResult r = write_whole_file("prefs.dat", new_bytes.data(), new_bytes.size());
        file_writer_clear_fault();
        EXPECT_EQ(r.step, c.expected_step);
        // The killed rows carry error 0, and the writer reports those as EIO.
        EXPECT_EQ(r.error, c.fault.error != 0 ? c.fault.error : EIO);
        EXPECT_EQ(read_bytes("prefs.dat"), old_bytes);
        EXPECT_EQ(fs::exists("prefs.dat.tmp"), c.temp_left);
        if (c.fault.step == FILE_WRITE_WRITE && c.fault.killed) {
            // The bytes before the fault do reach the temporary file: 100 of the 208, while the
            // target is still the old one.
            EXPECT_EQ(fs::file_size("prefs.dat.tmp"), 100u);
        }

        // The next write goes through and reuses (or never needed) the temporary name.
        const FileWriteResult again = write_whole_file("prefs.dat", new_bytes.data(), new_bytes.size());
        // After a killed row this write meets the stale temporary file and must replace its
        // contents rather than fail on it.
        EXPECT_TRUE(again.ok());
        EXPECT_EQ(read_bytes("prefs.dat"), new_bytes);
        EXPECT_FALSE(fs::exists("prefs.dat.tmp"));
    }
}

TEST_F(FileWriterTest, AFailedFirstWriteLeavesNoFileAtAll) {
    // The fault comes at byte 10 of 88, when the temporary file has already been started.
    file_writer_set_fault({FILE_WRITE_WRITE, 10, ENOSPC, false});
    const auto bytes = pattern(88, 5);
    EXPECT_EQ(write_whole_file("sys.dat", bytes.data(), bytes.size()).step, FILE_WRITE_WRITE);
    EXPECT_FALSE(fs::exists("sys.dat"));
    EXPECT_FALSE(fs::exists("sys.dat.tmp"));
}

TEST_F(FileWriterTest, PiecewiseWritingRemembersTheFirstFailure) {
    write_bytes("save.dat", pattern(40, 1));
    const auto piece = pattern(100, 2);
    // The offset counts over all pieces: the first 100 bytes pass, and the second piece fails
    // after 50 more, which is why written stops at 150.
    file_writer_set_fault({FILE_WRITE_WRITE, 150, ENOSPC, false});
    FileWriter w;
    ASSERT_TRUE(file_writer_begin(w, "save.dat").ok());
    EXPECT_TRUE(file_writer_write(w, piece.data(), piece.size()));
    EXPECT_FALSE(file_writer_write(w, piece.data(), piece.size()));
    EXPECT_EQ(w.written, 150);
    // With the fault gone, the next refusal can only come from the failure remembered in the
    // writer itself.
    file_writer_clear_fault();
    EXPECT_FALSE(file_writer_write(w, piece.data(), piece.size()));  // nothing more after a failure
    EXPECT_EQ(w.written, 150);
    // Finishing reports the earlier write failure, not a step of its own, and skips the rename, so
    // the 40 old bytes stay.
    const FileWriteResult r = file_writer_finish(w);
    EXPECT_EQ(r.step, FILE_WRITE_WRITE);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(read_bytes("save.dat"), pattern(40, 1));
    EXPECT_FALSE(fs::exists("save.dat.tmp"));

    // Writing in pieces with no fault gives the pieces in order.
    FileWriter ok;
    file_writer_begin(ok, "save.dat");
    const auto a = pattern(30, 4), b = pattern(50, 6);
    file_writer_write(ok, a.data(), a.size());
    file_writer_write(ok, b.data(), b.size());
    ASSERT_TRUE(file_writer_finish(ok).ok());
    // The expected file is the 30 bytes of a followed by the 50 of b.
    auto both = a;
    both.insert(both.end(), b.begin(), b.end());
    EXPECT_EQ(read_bytes("save.dat"), both);
}

TEST_F(FileWriterTest, CancelRemovesTheTemporaryFileAndKeepsTheTarget) {
    write_bytes("slot.dat", pattern(16, 1));
    FileWriter w;
    file_writer_begin(w, "slot.dat");
    const auto bytes = pattern(64, 8);
    file_writer_write(w, bytes.data(), bytes.size());
    file_writer_cancel(w);
    EXPECT_FALSE(fs::exists("slot.dat.tmp"));
    EXPECT_EQ(read_bytes("slot.dat"), pattern(16, 1));
    // Finishing after a cancel must not count as success, since nothing was put in place.
    EXPECT_FALSE(file_writer_finish(w).ok());
}

TEST_F(FileWriterTest, MissingFoldersAreMadeOnlyWhenAsked) {
    const auto bytes = pattern(8, 1);
    // Without the flag the missing folder shows up as a failed open with ENOENT.
    const FileWriteResult plain = write_whole_file("favorite/prefs.dat", bytes.data(), bytes.size());
    EXPECT_EQ(plain.step, FILE_WRITE_OPEN);
    EXPECT_EQ(plain.error, ENOENT);
    const FileWriteResult made =
        write_whole_file("savedata/save03/cdata00.dat", bytes.data(), bytes.size(), FILE_WRITER_MAKE_FOLDERS);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(read_bytes("savedata/save03/cdata00.dat"), bytes);

    // A file standing where a folder should be is a reported failure, not a crash.
    write_bytes("blocked", bytes);
    EXPECT_EQ(write_whole_file("blocked/sys.dat", bytes.data(), bytes.size(), FILE_WRITER_MAKE_FOLDERS).step,
              FILE_WRITE_FOLDER);
}

TEST_F(FileWriterTest, ReadOnlyTargetOrFolderIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the injected case covers it";
    const auto old_bytes = pattern(208, 3), new_bytes = pattern(208, 4);
    write_bytes("prefs.dat", old_bytes);
    ::chmod("prefs.dat", 0444);
    // A rename needs write permission on the folder only and would replace a read-only file, so
    // the writer has to refuse the target by its own mode.
    EXPECT_EQ(write_whole_file("prefs.dat", new_bytes.data(), new_bytes.size()).step, FILE_WRITE_OPEN);
    EXPECT_EQ(read_bytes("prefs.dat"), old_bytes);
    ::chmod("prefs.dat", 0644);

    fs::create_directories("locked");
    write_bytes("locked/sys.dat", old_bytes);
    ::chmod("locked", 0555);
    // This time the folder forbids creating the temporary file. The checks are EXPECTs, so the
    // test still goes on to restore the mode, without which the folder's contents could not be
    // removed.
    EXPECT_EQ(write_whole_file("locked/sys.dat", new_bytes.data(), new_bytes.size()).step, FILE_WRITE_OPEN);
    EXPECT_EQ(read_bytes("locked/sys.dat"), old_bytes);
    ::chmod("locked", 0755);
}

// A real size limit (the kind a full disk or a quota gives), not an injected one.
TEST_F(FileWriterTest, RealFileSizeLimitKeepsTheOldFile) {
    const auto old_bytes = pattern(208, 3), new_bytes = pattern(208, 4);
    write_bytes("prefs.dat", old_bytes);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; when it is ignored, the write past the limit
    // returns EFBIG instead.
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, to 100 of the 208 bytes needed, because an ordinary process
    // can raise it again up to the unchanged hard limit.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for every file the process writes, so it is lifted right after this call,
    // before any check may print.
    const FileWriteResult r = write_whole_file("prefs.dat", new_bytes.data(), new_bytes.size());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(r.step, FILE_WRITE_WRITE);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_EQ(read_bytes("prefs.dat"), old_bytes);
    EXPECT_FALSE(fs::exists("prefs.dat.tmp"));
}

}  // namespace
