/*
 * Exercises library files on disk, both through the QXVM_Lib calls, which work on a handle and
 * give their fault as text, and through qxvm::LibraryFile, which fills an error string. The
 * fixture makes each library inside its own directory, and its helpers write or read a whole entry
 * in one call. Some tests damage or replace the file's bytes, or kill a writing process, and then
 * check what an open or a read answers. The commit observer and the commit hook are set on the
 * class and not on one file, so a test that sets one has to keep it from reaching later writes. A
 * last test covers opening plain files by path.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/library_file.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/temporary_directory.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using qxtest::ReadFile;
using qxtest::WriteFile;

class LibraryFiles : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return (directory / name).string(); }

    std::string MakeLibrary(const char* name) {
        std::string path = PathOf(name);
        // A function that returns a value cannot use ASSERT, so a failed creation is recorded and
        // the test runs on with the path.
        EXPECT_EQ(QXVM_LibCreate(nullptr, path.c_str(), 0), 0) << QXVM_LibErrorText();
        return path;
    }

    // The open entry is kept by the library handle between the three calls, so one entry is
    // finished before the next is opened. A refused open gives -1 and otherwise the result of the
    // close is returned; callers compare it with 0 only.
    static int WriteEntry(QXVM_LIBRARY library, const char* name, const std::string& data) {
        if (QXVM_LibEntryOpen(library, name, QXVM_LIB_WRITE, 0) != 0) return -1;
        QXVM_LibEntryWrite(library, data.data(), DWORD(data.size()));
        return QXVM_LibEntryClose(library);
    }

    static std::string ReadEntry(QXVM_LIBRARY library, const char* name) {
        if (QXVM_LibEntryOpen(library, name, QXVM_LIB_READ, 0) != 0) return "<none>";
        std::string data;
        // The buffer is small so that even short entries need more than one read: the eight bytes
        // of "old text" cannot come back in a single call. The loop ends on 0 at the end of the
        // entry and on a negative result alike.
        char chunk[7];
        int got;
        while ((got = QXVM_LibEntryRead(library, chunk, sizeof chunk)) > 0) data.append(chunk, size_t(got));
        QXVM_LibEntryClose(library);
        return data;
    }

    qxtest::TemporaryDirectory directory;
};

TEST_F(LibraryFiles, EntriesAreStoredReadListedAndDeleted) {
    std::string path = MakeLibrary("app.qxl");
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr) << QXVM_LibErrorText();
    std::string source = "global type w_main from window\r\nend type\r\n";
    // The length is given because the data start with a zero byte: built from the pointer alone,
    // the string would be empty. The entry has to come back with all four bytes.
    std::string binary("\0\x01\x02\xff", 4);
    ASSERT_EQ(WriteEntry(library, "w_main.srw", source), 0) << QXVM_LibErrorText();
    ASSERT_EQ(WriteEntry(library, "w_main.bin", binary), 0);
    ASSERT_EQ(QXVM_LibSetEntryComment(library, "w_main.srw", "The main window"), 0);
    QXVM_LibClose(library);

    library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_READ, 0);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(QXVM_LibFindEntry(library, "w_main.srw"), 0);
    EXPECT_EQ(QXVM_LibFindEntry(library, "W_MAIN.SRW"), 0);  // names ignore case
    EXPECT_NE(QXVM_LibFindEntry(library, "w_other.srw"), 0);
    EXPECT_EQ(ReadEntry(library, "w_main.srw"), source);
    EXPECT_EQ(ReadEntry(library, "w_main.bin"), binary);

    LibEntryCommentRecord comment{};
    ASSERT_EQ(QXVM_LibEntryComment(library, "w_main.srw", &comment), 0);
    EXPECT_STREQ(comment.Comment, "The main window");
    EXPECT_EQ(comment.Size, source.size());
    EXPECT_GT(comment.Modified, 1700000000u);
    LibEntryInfoRecord info{};
    ASSERT_EQ(QXVM_LibEntryInfo(library, "w_main.bin", &info), 0);
    EXPECT_EQ(info.Size, 4u);
    // The bytes of Kind hold the entry's extension as text ended by a zero byte, so they are read
    // in place as a C string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&info.Kind)), "bin");

    std::vector<std::string> names;
    // A lambda without captures converts to the plain function pointer the call takes, so the
    // vector has to travel through context. Returning TRUE asks for the next entry.
    auto collect = [](const LibEntryRecord* entry, void* context) -> BOOL {
        static_cast<std::vector<std::string>*>(context)->push_back(entry->Name);
        return TRUE;
    };
    EXPECT_EQ(QXVM_LibEnumEntries(library, ".*", collect, &names), 2);
    // The order is by name and not by time of writing: w_main.srw was stored first but is listed
    // second.
    EXPECT_EQ(names, (std::vector<std::string>{"w_main.bin", "w_main.srw"}));
    names.clear();
    EXPECT_EQ(QXVM_FormOp5583(path.c_str(), "\\.srw$", collect, &names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"w_main.srw"});
    // The pattern is a regular expression, and an unclosed group is not a valid one. The negative
    // result keeps this failure apart from 0, which would mean that nothing matched.
    EXPECT_LT(QXVM_LibEnumEntries(library, "(", collect, &names), 0);

    EXPECT_NE(WriteEntry(library, "w_new.srw", "x"), 0);  // opened for reading
    EXPECT_NE(std::string(QXVM_LibErrorText()).find("reading only"), std::string::npos);
    EXPECT_NE(QXVM_LibEntryDelete(library, "w_main.bin"), 0);
    QXVM_LibClose(library);

    library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
    EXPECT_EQ(QXVM_LibEntryDelete(library, "w_main.bin"), 0);
    EXPECT_NE(QXVM_LibFindEntry(library, "w_main.bin"), 0);
    EXPECT_NE(QXVM_LibEntryDelete(library, "w_main.bin"), 0);
    ASSERT_EQ(WriteEntry(library, "w_main.srw", "replaced"), 0);
    EXPECT_EQ(ReadEntry(library, "w_main.srw"), "replaced");
    ASSERT_EQ(QXVM_LibEntryComment(library, "w_main.srw", &comment), 0);
    EXPECT_STREQ(comment.Comment, "The main window");  // a rewrite keeps the comment
    QXVM_LibClose(library);
}

TEST_F(LibraryFiles, FilesThatAreNoLibrariesAreRefusedByNameAndLeftAlone) {
    std::string valid = MakeLibrary("valid.qxl");
    std::string validBytes = ReadFile(valid);
    std::string corrupt = validBytes;
    // SQLite's file header takes the first 100 bytes and stays whole here, so the file still
    // begins like a database. The damage starts at the header of the first page's tree, where the
    // schema is read.
    for (size_t i = 100; i < corrupt.size(); i += 7) corrupt[i] = char(0xA5);

    sqlite3* db = nullptr;
    std::string otherSchema = PathOf("other.qxl");
    sqlite3_open(otherSchema.c_str(), &db);
    // This is a sound database, so it can be refused only for its tables.
    sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string newer = MakeLibrary("newer.qxl");
    sqlite3_open(newer.c_str(), &db);
    // Only the stored version changes: the schema stays that of a library, and the message has to
    // name the format found.
    sqlite3_exec(db, "UPDATE library_format SET version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    struct BadFile {
        const char* name;
        std::string bytes;  // empty: the file made above
        const char* message;
    };
    const BadFile cases[] = {
        {"notes.qxl", "This is a text file.\r\nIt is not a library.\r\n", "is not a library file"},
        {"corrupt.qxl", corrupt, "is not a library file"},
        {"empty.qxl", std::string(), "is not a library file"},
        {"other.qxl", "", "another schema"},
        {"newer.qxl", "", "format 99"},
        {"missing.qxl", "", "does not exist"},
    };
    for (const BadFile& c : cases) {
        std::string path = PathOf(c.name);
        // Empty bytes stand for a file made above or for one that is missing, so neither is
        // written here. The file empty.qxl is told apart by name, because it must exist with a
        // length of zero.
        if (!c.bytes.empty() || std::string(c.name) == "empty.qxl") WriteFile(path, c.bytes);
        // Taken before both opens and compared after them, so a refused open for writing must
        // leave each byte as it was.
        std::string before = ReadFile(path);
        for (UINT mode : {QXVM_LIB_READ, QXVM_LIB_WRITE}) {
            EXPECT_EQ(QXVM_LibOpen(nullptr, path.c_str(), mode, 0), nullptr) << c.name;
            std::string message = QXVM_LibErrorText();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;  // one fault named; the others are logged
        }
        EXPECT_EQ(ReadFile(path), before) << c.name;
    }
    EXPECT_NE(QXVM_LibCreate(nullptr, valid.c_str(), 0), 0);  // never made over a file
    EXPECT_EQ(ReadFile(valid), validBytes);
}

// An open reads the header and the schema alone: a library whose entry's pages are broken opens,
// and the read of that entry fails saying the file is damaged; the check of every page tells a
// sound file from a damaged one.
TEST_F(LibraryFiles, ABrokenEntryFailsItsReadAndTheCheckOfThePages) {
    std::string path = MakeLibrary("chain.qxl"), error;
    {
        auto file = qxvm::LibraryFile::Open(path, true, error);
        // At 4096 bytes a page, 200000 bytes fill about 49 pages, which gives the long chain that
        // is broken below. The file object ends with this block, before the bytes on disk are read
        // and changed.
        ASSERT_TRUE(file && file->Write({{"w_a.srw", "", "", std::string(200000, 'y'), 0, 0}}, {}, error)) << error;
        EXPECT_EQ(file->CheckPages(error).value_or(""), "ok");
    }
    // A page of the entry's chain of overflow pages zeroed, past the pages the check keeps
    // cached while it reads: the chain ends there, before the entry's last bytes.
    std::string broken = ReadFile(path);
    constexpr size_t kPageSize = 4096;
    // The offset below counts whole pages back from the end, so it meets a page boundary only if
    // the file's length is a multiple of this size.
    ASSERT_EQ(broken.size() % kPageSize, 0u);
    // The first four bytes of an overflow page give the number of the next one, and zero there
    // marks the last. Clearing the tenth page from the end therefore cuts the chain without
    // changing the file's length.
    broken.replace(broken.size() - 10 * kPageSize, kPageSize, std::string(kPageSize, '\0'));
    WriteFile(path, broken);
    auto file = qxvm::LibraryFile::Open(path, false, error);
    ASSERT_TRUE(file) << error;
    EXPECT_FALSE(file->Find("w_a.srw", error));
    EXPECT_NE(error.find("the file is damaged"), std::string::npos) << error;
    std::optional<std::string> verdict = file->CheckPages(error);
    ASSERT_TRUE(verdict) << error;
    EXPECT_NE(*verdict, "ok");
    EXPECT_EQ(verdict->find('\n'), std::string::npos) << *verdict;  // the first fault, and how many more
}

TEST_F(LibraryFiles, EntryNamesOutsideTheRulesAreRefusedBeforeAnythingIsWritten) {
    std::string path = MakeLibrary("names.qxl");
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr);
    struct NameCase {
        std::string name;
        bool valid;
    };
    const NameCase cases[] = {
        {"w_main.srw", true},        {"m_main.SRM", true},       {"s_point.srs", true},
        {"_x-1$#%.sru", true},       {"@temprs@12.srr", true},   {std::string(40, 'a') + ".srw", true},
        {std::string(41, 'a') + ".srw", false},                  {"w_main", false},
        {"w_main.txt", false},       {"1w.srw", false},          {"w main.srw", false},
        {".srw", false},             {"w/x.srw", false},         {"@temprs@x.srr", false},
    };
    for (const NameCase& c : cases) {
        // The name rule, the write and the lookup must agree on each name. The lookup also shows
        // that a refused write left no entry behind.
        EXPECT_EQ(qxvm::EntryKind(c.name).has_value(), c.valid) << c.name;
        EXPECT_EQ(WriteEntry(library, c.name.c_str(), "data") == 0, c.valid) << c.name;
        EXPECT_EQ(QXVM_LibFindEntry(library, c.name.c_str()) == 0, c.valid) << c.name;
    }
    QXVM_LibClose(library);
}

// The commit observer hears of each write once it is committed, with the names it stored: a
// refused write and a deletion store nothing and tell nothing.
TEST_F(LibraryFiles, TheCommitObserverHearsOfWhatWasStoredOnly) {
    std::string path = MakeLibrary("observed.qxl");
    std::vector<std::string> told;
    // The observer captures path and told by reference, so it may be called only while this test's
    // locals live.
    qxvm::LibraryFile::SetCommitObserver([&](const std::string& library, const std::vector<std::string>& stored) {
        EXPECT_EQ(library, path);
        for (const std::string& name : stored) told.push_back(name);
    });
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(WriteEntry(library, "w_main.srw", "data"), 0);
    EXPECT_NE(WriteEntry(library, "w main.srw", "data"), 0);
    EXPECT_EQ(QXVM_LibEntryDelete(library, "w_main.srw"), 0);
    QXVM_LibClose(library);
    std::string error;
    // This write has a valid name and fails only because the file is open for reading, a second
    // way for a write to store nothing.
    auto readOnly = qxvm::LibraryFile::Open(path, false, error);
    ASSERT_TRUE(readOnly) << error;
    EXPECT_FALSE(readOnly->Write({qxvm::LibraryEntry{"w_other.srw", "srw", "", "x", 0, 0}}, {}, error));
    // Taken off before path and told go out of scope: a later write in this process would
    // otherwise call it with dangling references.
    qxvm::LibraryFile::SetCommitObserver(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{"w_main.srw"});
}

// An entry written again holds what was written last (its name's spelling too), whether its data
// keep their size (written over in place) or not, and the other entries stay as they were.
TEST_F(LibraryFiles, AnEntryWrittenAgainHoldsWhatWasWrittenLastAndLeavesTheOthers) {
    struct Stored {
        std::string name, comment, data;
    };
    struct RewriteCase {
        const char* what;
        std::vector<Stored> before;
        std::vector<Stored> written;  // in one write
        std::vector<Stored> after;    // by name
    };
    // With pages of 4096 bytes, page needs more than one and the two long texts more than 24 each.
    // The cases thus move an entry between a few bytes and a chain of overflow pages, in both
    // directions.
    const std::string page(5000, 'p'), pages(100000, 'q'), otherPages(100000, 'r');
    const RewriteCase cases[] = {
        {"same size", {{"w_a.srw", "one", "1111"}}, {{"w_a.srw", "two", "2222"}}, {{"w_a.srw", "two", "2222"}}},
        {"same size, other spelling", {{"w_a.srw", "", "1111"}}, {{"W_A.SRW", "", "2222"}}, {{"W_A.SRW", "", "2222"}}},
        {"longer", {{"w_a.srw", "", "1111"}}, {{"w_a.srw", "", page}}, {{"w_a.srw", "", page}}},
        {"shorter", {{"w_a.srw", "", pages}}, {{"w_a.srw", "", "1"}}, {{"w_a.srw", "", "1"}}},
        {"emptied", {{"w_a.srw", "", pages}}, {{"w_a.srw", "", ""}}, {{"w_a.srw", "", ""}}},
        {"overflow pages, same size", {{"w_a.srw", "", pages}}, {{"w_a.srw", "", otherPages}}, {{"w_a.srw", "", otherPages}}},
        {"another of the same size stays",
         {{"w_a.srw", "a", "1111"}, {"w_b.srw", "b", "2222"}},
         {{"w_b.srw", "c", "3333"}},
         {{"w_a.srw", "a", "1111"}, {"w_b.srw", "c", "3333"}}},
        {"replaced, updated and added in one write",
         {{"w_a.srw", "", "1111"}, {"w_b.srw", "", "2222"}},
         {{"w_a.srw", "", page}, {"w_b.srw", "", "3333"}, {"w_c.srw", "", "4444"}, {"w_d.srw", "", pages}},
         {{"w_a.srw", "", page}, {"w_b.srw", "", "3333"}, {"w_c.srw", "", "4444"}, {"w_d.srw", "", pages}}},
    };
    // Kind, size and time are left empty or zero here. The checks below expect srw, the length of
    // the data and a recent time, so the write has to work these out itself.
    auto entries = [](const std::vector<Stored>& stored) {
        std::vector<qxvm::LibraryEntry> made;
        for (const Stored& entry : stored) made.push_back({entry.name, "", entry.comment, entry.data, 0, 0});
        return made;
    };
    int made = 0;
    for (const RewriteCase& c : cases) {
        // A library of its own for each case keeps entries of one case out of the list of the
        // next.
        const std::string path = MakeLibrary(("rewrite" + std::to_string(made++) + ".qxl").c_str());
        std::string error;
        auto file = qxvm::LibraryFile::Open(path, true, error);
        ASSERT_TRUE(file) << error;
        ASSERT_TRUE(file->Write(entries(c.before), {}, error)) << c.what << ": " << error;
        ASSERT_TRUE(file->Write(entries(c.written), {}, error)) << c.what << ": " << error;
        std::vector<qxvm::LibraryEntry> listed = file->List(error);
        ASSERT_EQ(listed.size(), c.after.size()) << c.what;
        // The two lists are compared by position, which works because List answers in name order
        // and the table gives its expected entries in that order too.
        for (size_t i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].name, c.after[i].name) << c.what;
            auto found = file->Find(c.after[i].name, error);
            ASSERT_TRUE(found) << c.what << ": " << c.after[i].name;
            EXPECT_EQ(found->kind, "srw") << c.what;
            EXPECT_EQ(found->comment, c.after[i].comment) << c.what << ": " << c.after[i].name;
            // Compared inside EXPECT_TRUE, so a failure does not print two texts of up to 100000
            // characters.
            EXPECT_TRUE(found->data == c.after[i].data) << c.what << ": " << c.after[i].name;
            EXPECT_EQ(found->size, int64_t(c.after[i].data.size())) << c.what << ": " << c.after[i].name;
            EXPECT_GT(found->modified, 1700000000) << c.what;
        }
    }
}

// A writer killed after its rows are written and before they are committed leaves the old entry.
// An entry looked up without its data answers everything else as the whole entry does.
TEST_F(LibraryFiles, AnEntryFoundWithoutItsDataHasItsNameCommentTimeAndSize) {
    std::string path = MakeLibrary("parts.qxl");
    const std::string text(100000, 'x');
    std::string error;
    {
        auto file = qxvm::LibraryFile::Open(path, true, error);
        ASSERT_TRUE(file) << error;
        ASSERT_TRUE(file->Write({{"w_main.srw", "", "the main window", text, 0, 0}}, {}, error)) << error;
    }
    auto file = qxvm::LibraryFile::Open(path, false, error);
    ASSERT_TRUE(file) << error;
    auto whole = file->Find("w_main.srw", error);
    // The last argument leaves the data out. The other spelling in the lookup also shows that the
    // name returned is the stored one, not the one asked for.
    auto header = file->Find("W_MAIN.SRW", error, false);
    ASSERT_TRUE(whole && header) << error;
    EXPECT_EQ(whole->data, text);
    EXPECT_TRUE(header->data.empty());
    EXPECT_EQ(header->name, whole->name);
    EXPECT_EQ(header->kind, "srw");
    EXPECT_EQ(header->comment, "the main window");
    EXPECT_EQ(header->modified, whole->modified);
    // The size is still 100000 although data is empty, so a caller must not take the length of
    // data for it.
    EXPECT_EQ(header->size, int64_t(text.size()));
    EXPECT_FALSE(file->Find("w_other.srw", error, false));
    // An entry that is not there is no failure: the result is empty and so is the error. A damaged
    // entry also gives an empty result, but with an error text, so callers need both to tell the
    // two apart.
    EXPECT_TRUE(error.empty());
}

// A library holding "old text" in w_main.srw, whose writer of a new text was killed inside its
// write transaction: the file and its hot journal as the writer left them. The new text is larger
// than the connection's page cache, so the writer had written pages of the file itself.
class KilledSave : public LibraryFiles {
protected:
    std::string KillWriterInsideSave(const char* name) {
        std::string path = MakeLibrary(name);
        QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
        EXPECT_EQ(WriteEntry(library, "w_main.srw", "old text"), 0);
        // Closed before the fork, because an SQLite connection must not be carried into a child
        // process. The child opens its own.
        QXVM_LibClose(library);
        pid_t child = fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            // Set in the child alone, so the parent's later writes still commit. SIGKILL cannot be
            // caught: no destructor and no rollback runs, and the files stay as they were at that
            // moment.
            qxvm::LibraryFile::SetCommitHook([] { raise(SIGKILL); });
            QXVM_LIBRARY writer = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_WRITE, 0);
            // The size is 5 times 2 to the 20th, or 5242880 bytes.
            WriteEntry(writer, "w_main.srw", std::string(size_t(5) << 20, 'n'));
            // If the hook did not fire, this would end the child without running the rest of the
            // test in it a second time, and the check of WIFSIGNALED below would fail.
            _exit(0);  // not reached: the hook kills the process
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        // The journal holds the old pages that the next open needs to undo the save. Without it
        // the tests below would have nothing to recover and would prove nothing.
        EXPECT_GT(std::filesystem::file_size(path + "-journal"), 0u) << "the killed writer left no journal";
        return path;
    }
};

// Read first or written first, the library reads back as it was before the killed save.
TEST_F(KilledSave, TheLibraryOpensListsAndReadsTheOldEntryAfterwards) {
    for (UINT mode : {QXVM_LIB_READ, QXVM_LIB_WRITE}) {
        SCOPED_TRACE(mode == QXVM_LIB_READ ? "read" : "write");
        // Each mode gets a killed save of its own, since the first open to recover a library would
        // leave nothing for the second to do.
        std::string path = KillWriterInsideSave(mode == QXVM_LIB_READ ? "read.qxl" : "write.qxl");
        QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), mode, 0);
        ASSERT_NE(library, nullptr) << QXVM_LibErrorText();
        EXPECT_EQ(ReadEntry(library, "w_main.srw"), "old text");
        if (mode == QXVM_LIB_WRITE) {
            // After the recovery the library must take writes again, with no lock or half-done
            // transaction in the way.
            EXPECT_EQ(WriteEntry(library, "w_main.srw", "new text"), 0);
            EXPECT_EQ(ReadEntry(library, "w_main.srw"), "new text");
        }
        QXVM_LibClose(library);
        std::string error;
        // Opened afresh after the handle is closed, so the list comes from what is on disk.
        auto file = qxvm::LibraryFile::Open(path, false, error);
        ASSERT_TRUE(file) << error;
        std::vector<qxvm::LibraryEntry> entries = file->List(error);
        ASSERT_EQ(entries.size(), 1u) << error;
        EXPECT_EQ(entries[0].name, "w_main.srw");
        // The journal must be gone by now: one still beside the file could be taken for an
        // unfinished save by a later open.
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

// A journal lying beside a file that is no database is never played into it.
TEST_F(KilledSave, AJournalBesideAFileThatIsNoDatabaseIsNotPlayedIntoIt) {
    std::string killed = KillWriterInsideSave("killed.qxl");
    std::string path = PathOf("notes.qxl");
    const std::string text(70000, 't');
    WriteFile(path, text);
    // SQLite finds a journal by adding -journal to the file's path, so under this name the copy
    // counts as belonging to notes.qxl. Playing it would write old library pages over the text,
    // which the last comparison would show.
    std::filesystem::copy_file(killed + "-journal", path + "-journal");
    std::string error;
    EXPECT_FALSE(qxvm::LibraryFile::Open(path, false, error));
    EXPECT_NE(error.find(path + " is not a library file ("), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), text);
}

}  // namespace

namespace {

// Follows one path from missing to created, written and found again, with the record telling the
// error code and the path of each open.
TEST(OpenFile, CreatesWritesAndTestsFilesByPath) {
    qxtest::TemporaryDirectory directory;
    std::string path = (directory / "debug.txt").string();
    OFSTRUCT record{};
    // OF_EXIST only asks whether the file can be opened; for a missing one the reason is left in
    // nErrCode.
    EXPECT_EQ(QXVM_OpenFile(path.c_str(), &record, OF_EXIST), HFILE_ERROR);
    EXPECT_NE(record.nErrCode, 0);
    qxtest::WriteFile(path, "old contents that are longer");
    // OF_CREATE has to empty a file that exists. The old contents have 28 characters and the new
    // ones 13, so without that the old tail would remain in the comparison below.
    HFILE file = QXVM_OpenFile(path.c_str(), &record, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(record.nErrCode, 0);
    EXPECT_STREQ(record.szPathName, path.c_str());
    EXPECT_EQ(_lwrite(file, "on w.create\r\n", 13), 13u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(qxtest::ReadFile(path), "on w.create\r\n");
    EXPECT_NE(QXVM_OpenFile(path.c_str(), &record, OF_EXIST), HFILE_ERROR);
    // Creating a file does not create the directories above it. The temporary string lives until
    // the end of the whole expression, so its pointer is valid during the call.
    EXPECT_EQ(QXVM_OpenFile((directory / "no/such/dir.txt").string().c_str(), &record, OF_CREATE | OF_WRITE), HFILE_ERROR);
}

}  // namespace
