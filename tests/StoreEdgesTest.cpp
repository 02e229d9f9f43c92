// The store at its edges: each way its place can be read but not written, or must not be used,
// met by the game's opening and by the reader, with the original never written over.
#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "FaultyFiles.h"
#include "StoreFixtures.h"
#include "platform/store/SqliteStore.h"

namespace velquara {
namespace {

using test::FaultyFiles;
using test::ReadBytes;
using test::SampleCommit;
using test::TempDir;
using test::WriteBytes;
using Call = FaultyFiles::Call;

// Every file under the test folders is handed to this user before the checks run as it, so the
// modes each edge sets really bind the process that meets them.
constexpr uid_t kNobody = 65534;  // whom a test running as root becomes, for permissions to hold
// The owner given to the one name an Edge lists in strangerOwns; the refusal messages in the table
// expect this number, 1234, in their text.
constexpr uid_t kStranger = 1234;

// Root ignores file modes, so when this is true the read-only checks run in a child that drops to
// kNobody, and edges that need a file given away can be built at all.
bool Root() {
  return ::geteuid() == 0;
}

// Messages from the game and the reader are matched by a fragment, so wording around the fragment
// may change without breaking the table.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A clean store holding sample commits 1..last, its lock file beside it.
void MakeStore(const std::string& path, std::int64_t last) {
  // Opening must give Opened on a fresh path; each sample commit is then written in turn, so
  // Load() afterwards yields SampleCommit(last). A failed ASSERT here returns only from this
  // helper, and the calling test carries on.
  OpenResult opened = OpenSqliteStore(path);
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  for (std::int64_t n = 1; n <= last; ++n) {
    ASSERT_TRUE(opened.store->Commit(SampleCommit(n).View())) << opened.store->LastError();
  }
}

// Turns the table's commit numbers into what Load() or the reader should give: 0 means no saved
// state, so nullopt; any other number is that sample commit's saved form.
std::optional<Saved> Sample(int n) {
  if (n == 0) return std::nullopt;
  return SampleCommit(n).AsSaved();
}

// Gives everything under `root` to `user`, links themselves rather than what they name.
void GiveTo(const std::string& root, uid_t user) {
  // The root folder is given away first, then every entry under it; the iterator does not follow
  // links to folders, so each entry is visited once, and a moved folder outside root is not
  // reached through a link to it.
  ASSERT_EQ(::lchown(root.c_str(), user, user), 0) << root;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0) << entry.path();
  }
}

// Runs `check` as an ordinary user: this process when it is one, else a child that becomes
// nobody, so that read-only really is read-only, and reports its failures by its exit status.
void AsUser(const std::function<void()>& check) {
  // Not root: the modes already bind this process, so the check runs here and its gtest failures
  // are recorded in this process directly.
  if (!Root()) {
    check();
    return;
  }
  // As root, a fork keeps the dropped privileges from outlasting the check; the parent learns the
  // check's result only through the child's exit status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Supplementary groups are cleared and the group set before the user, since after setuid the
    // process could no longer change them; exit 3 marks a drop that failed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(3);
    }
    // Nothing may carry the child on into the tests that follow.
    try {
      // The child's failures land in its own copy of gtest's state, which is why HasFailure is
      // turned into exit status 1 below and an escaping exception into 4.
      check();
    } catch (...) {
      ::_exit(4);
    }
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  // A status other than a normal exit with 0 fails the test here: 1 for failed checks, 3 for a
  // failed drop, 4 for an exception, or a signal.
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the checks made as user " << kNobody << " failed (status " << status << ")";
}

// Every name under `root` with its kind, mode, owner and contents: what a reader must leave.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  // Walks every entry under root; an error while walking ends the walk, so the comparison covers
  // only what could be listed at that point.
  std::map<std::string, std::string> out;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string path = it->path().string();
    struct stat st {};
    // lstat, not stat, so a link is recorded as a link with its own mode and owner, and an entry
    // that vanished during the walk is skipped.
    if (::lstat(path.c_str(), &st) != 0) continue;
    std::string& entry = out[path];
    char mode[16];
    // The whole st_mode is printed in octal, type bits included, so a file replaced by a folder or
    // a link shows as changed even with equal permissions.
    std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(st.st_mode));
    entry = std::string(mode) + " user " + std::to_string(st.st_uid);
    if (S_ISREG(st.st_mode)) {
      // The bytes by a digest, so that a difference reads in a line.
      const std::vector<std::uint8_t> bytes = ReadBytes(path);
      // A 64-bit xor-then-multiply hash folded over every byte; with the size beside it, a change
      // in contents shows in one short line of the failure message.
      std::uint64_t hash = 1469598103934665603ull;
      for (std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
      entry += ", " + std::to_string(bytes.size()) + " bytes #" + std::to_string(hash);
    }
  }
  return out;
}

// Opens the file with SQLite directly, bypassing the store, to build a foreign database or change
// a store behind the game's back; sqlite3_exec runs each statement in the string in order.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Replaces the store at `path` (holding commits 1..5) with a copy taken while commit 6 was
// only in its journal, as a machine that lost power would leave it; `index` keeps the
// journal's -shm index too.
void LeaveAHotJournal(const std::string& path, bool index) {
  // The main file, -wal and -shm are copied while the store is still open after commit 6, before
  // closing the last connection can fold the journal back into the main file.
  std::map<std::string, std::vector<std::uint8_t>> copies;
  {
    OpenResult opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
    ASSERT_TRUE(opened.store->Commit(SampleCommit(6).View()));
    for (const char* suffix : {"", "-wal", "-shm"}) copies[suffix] = ReadBytes(path + suffix);
  }
  // A non-empty -wal proves commit 6 was still only in the journal when copied; without it the
  // edge would meet an ordinary store.
  ASSERT_GT(copies["-wal"].size(), 0u);
  // Writing the copies back over the closed store restores the main file without commit 6 beside
  // its journal; the -shm copy is written back only when index is set.
  for (const auto& [suffix, bytes] : copies) {
    if (suffix != "-shm" || index) WriteBytes(path + suffix, bytes);
  }
  ::chmod((path + "-wal").c_str(), 0600);
  // The restored journal files are given owner-only mode 0600, whatever mode WriteBytes left them
  // with.
  if (index) ::chmod((path + "-shm").c_str(), 0600);
}

// ---- The table: each fault met by the game's opening and by the reader

struct Edge {
  // The instance's name in the test list, and all that PrintTo shows of it.
  const char* name;
  // Makes the fault, given the store's folder and path (with commits 1..5); may move the path.
  std::function<void(const std::string& folder, std::string& path)> make;
  // An empty string means nothing is given away; a non-empty one makes the test skip unless it
  // runs as root.
  const char* strangerOwns;  // under the folder, given to another user after the rest (root)
  // What OpenSqliteStore must return for this edge.
  OpenOutcome outcome;
  int kept;                // the sample commit Load() gives, 0 for none
  KeepFault fault;         // for a store that was read but cannot be written
  const char* says;        // in the game's message
  int reads;               // the sample commit the reader gives, 0 for none, -1 for an error
  const char* readerSays;  // in the reader's error
};

// Shown by its name where the test is listed (CTest's names among them), not as the bytes of
// its pointers, which differ from one build to the next.
void PrintTo(const Edge& c, std::ostream* os) {
  *os << c.name;
}

// Parameterised over the Edge table below, one test per edge.
class StoreEdge : public testing::TestWithParam<Edge> {};

// Builds a five-commit store, applies the edge, then as an ordinary user checks that the reader
// gives what it should and leaves every file as it was, and that the game's opening reports the
// expected outcome and never writes over a store it could not or must not write.
TEST_P(StoreEdge, IsReadWhereItCanBeAndNeverWrittenOver) {
  const Edge& edge = GetParam();
  // An edge that needs a file owned by someone else can only be built by a process that may chown,
  // that is by root.
  if (edge.strangerOwns[0] != '\0' && !Root()) GTEST_SKIP() << "only root can give a file away";
  TempDir dir;
  TempDir scratch;  // the reader's private copies, away from the folders compared
  const std::string folder = dir / "velquara";
  std::string path = folder + "/velquara.db";
  MakeStore(path, 5);
  // make may move the store and update path through its reference (the deep-path edge does), so
  // everything after uses the updated path.
  edge.make(folder, path);
  // As root, everything goes to kNobody first and the stranger's entry last, so GiveTo cannot undo
  // the chown to kStranger.
  if (Root()) {
    GiveTo(dir.Path(), kNobody);
    GiveTo(scratch.Path(), kNobody);
    if (edge.strangerOwns[0] != '\0') {
      // strangerOwns is appended to the folder: "/" gives the folder itself, "/velquara.db" the
      // store file.
      const std::string given = folder + edge.strangerOwns;
      ASSERT_EQ(::lchown(given.c_str(), kStranger, kStranger), 0) << given;
    }
  }

  // Everything below runs as the ordinary user, in the child when root; path and edge are captured
  // by reference, which stays valid in the child's copy of memory.
  AsUser([&] {
    ::setenv("TMPDIR", scratch.Path().c_str(), 1);
    const std::map<std::string, std::string> before = Snapshot(dir.Path());
    struct stat st {};
    // Only a regular file has bytes to compare later; a link, a folder or a missing store leaves
    // original empty.
    const bool isFile = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const std::vector<std::uint8_t> original =
        isFile ? ReadBytes(path) : std::vector<std::uint8_t>{};

    StoreContents contents;
    std::string error;
    // The reader runs first, before the game's opening can touch anything, so what it leaves is
    // compared with the untouched edge.
    const bool read = ReadSqliteStore(path, 10, contents, error);
    // The snapshot covers kind, mode, owner and a digest of every entry, so an index the reader
    // created or a mode it narrowed fails here.
    EXPECT_EQ(Snapshot(dir.Path()), before) << "the reader changed what it read";
    // reads -1 means the reader must fail with readerSays in its error; otherwise it must give the
    // sample commit numbered reads, or nothing for 0.
    if (edge.reads < 0) {
      EXPECT_FALSE(read);
      EXPECT_TRUE(Contains(error, edge.readerSays)) << error;
    } else {
      EXPECT_TRUE(read) << error;
      EXPECT_EQ(contents.saved, Sample(edge.reads));
    }

    OpenResult opened = OpenSqliteStore(path);
    EXPECT_EQ(opened.outcome, edge.outcome) << opened.message;
    EXPECT_TRUE(Contains(opened.message, edge.says)) << opened.message;
    // A refused store gives no object at all; other outcomes may give one, which is checked only
    // when present.
    if (edge.outcome == OpenOutcome::Refused) {
      EXPECT_EQ(opened.store, nullptr);
    }
    if (opened.store != nullptr) {
      EXPECT_EQ(opened.store->Load(), Sample(edge.kept));
    }
    // A read-only store still keeps: it answers Load and Recall from what was read, refuses a
    // commit with an error, and its fault is the same after the refused commit as before it.
    if (edge.outcome == OpenOutcome::ReadOnly && opened.store != nullptr) {
      EXPECT_TRUE(opened.store->Keeps());
      EXPECT_EQ(opened.store->Fault(), edge.fault);
      // The expected count is kept/3 in integer division: 5 commits give 1 recalled game, 6 give
      // 2, none gives 0.
      EXPECT_EQ(opened.store->Recall(10).size(), static_cast<std::size_t>(edge.kept / 3));
      EXPECT_FALSE(opened.store->Commit(SampleCommit(7).View()));
      EXPECT_FALSE(opened.store->LastError().empty());
      EXPECT_EQ(opened.store->Fault(), edge.fault);
    }
    // The store is destroyed before the files are compared, so whatever it does on closing is part
    // of what is checked below.
    opened.store.reset();
    // A store started afresh must have moved the damaged file aside, byte for byte, under a name
    // starting velquara.db.damaged-; a -wal sharing that prefix is not the copy.
    if (edge.outcome == OpenOutcome::StartedAfresh) {
      bool found = false;
      for (const std::string& name : test::Listing(folder)) {
        found = found || (name.starts_with("velquara.db.damaged-") && !name.ends_with("-wal") &&
                          ReadBytes(folder + "/" + name) == original);
      }
      EXPECT_TRUE(found) << "the damaged store was not kept aside whole";
    } else if (edge.outcome != OpenOutcome::Opened) {
      std::map<std::string, std::string> after = Snapshot(dir.Path());
      after.erase(path + ".lock");  // names the copy that held it
      std::map<std::string, std::string> expected = before;
      expected.erase(path + ".lock");
      EXPECT_EQ(after, expected) << "the game changed a store it could not write";
    } else if (isFile) {
      EXPECT_EQ(ReadBytes(path), original);
    }
  });
}

// A failed chmod is recorded as a fatal failure but returns only from this helper, so the test
// then meets whatever mode was left.
void ChmodFolder(const std::string& folder, mode_t mode) {
  ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
}

// The last lambda turns Edge::name into the test's name, so names must stay unique and use only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(StoreEdges, StoreEdge,
                         testing::Values(Edge{"ReadOnlyFolder",
                                              [](const std::string& f, std::string&) {
                                                // 0500 leaves the folder readable and searchable by
                                                // its owner but not writable, so nothing can be
                                                // created, renamed or removed in it; files already
                                                // there keep their own modes.
                                                ChmodFolder(f, 0500);
                                              },
                                              "", OpenOutcome::ReadOnly, 5, KeepFault::ReadOnly,
                                              "cannot be written", 5, ""},
                                         Edge{"ReadOnlyFile",
                                              [](const std::string&, std::string& p) {
                                                ::chmod(p.c_str(), 0400);
                                              },
                                              "", OpenOutcome::ReadOnly, 5, KeepFault::ReadOnly,
                                              "cannot be written", 5, ""},
                                         Edge{"ReadOnlyFolderWithNoStoreYet",
                                              [](const std::string& f, std::string& p) {
                                                ::unlink(p.c_str());
                                                ::unlink((p + ".lock").c_str());
                                                // The folder is made read-only only after both files
                                                // are gone, so the game cannot create a store and
                                                // the reader finds no file at all.
                                                ChmodFolder(f, 0500);
                                              },
                                              "", OpenOutcome::ReadOnly, 0, KeepFault::ReadOnly,
                                              "cannot", -1, "No such file"},
                                         Edge{"LockIsAFolder",
                                              [](const std::string&, std::string& p) {
                                                ::unlink((p + ".lock").c_str());
                                                ::mkdir((p + ".lock").c_str(), 0700);
                                              },
                                              "", OpenOutcome::ReadOnly, 5, KeepFault::ReadOnly,
                                              ".lock is not a file", 5, ""},
                                         Edge{"FolderInPlaceOfTheFile",
                                              [](const std::string& f, std::string& p) {
                                                ::rename(p.c_str(), (f + "/elsewhere.db").c_str());
                                                ::mkdir(p.c_str(), 0700);
                                              },
                                              "", OpenOutcome::NotKeeping, 0, KeepFault::Nowhere,
                                              "is not a file", -1, "not a file"},
                                         Edge{"LinkInPlaceOfTheFile",
                                              [](const std::string& f, std::string& p) {
                                                ::rename(p.c_str(), (f + "/elsewhere.db").c_str());
                                                ::symlink("elsewhere.db", p.c_str());
                                              },
                                              "", OpenOutcome::Refused, 0, KeepFault::None,
                                              "velquara.db is a symbolic link", -1,
                                              "symbolic link"},
                                         Edge{"LinkInPlaceOfTheFolder",
                                              [](const std::string& f, std::string&) {
                                                ::rename(f.c_str(), (f + "-elsewhere").c_str());
                                                ::chmod((f + "-elsewhere").c_str(), 0777);
                                                ::symlink((f + "-elsewhere").c_str(), f.c_str());
                                              },
                                              "", OpenOutcome::Refused, 0, KeepFault::None,
                                              "velquara is a symbolic link", -1, "symbolic link"},
                                         Edge{"AnotherUsersFolder",
                                              [](const std::string& f, std::string&) {
                                                // 0755 is an ordinary mode, so the refusal here
                                                // comes from the owner, kStranger through the "/" in
                                                // strangerOwns, and not from the folder's mode.
                                                ChmodFolder(f, 0755);
                                              },
                                              "/", OpenOutcome::Refused, 0, KeepFault::None,
                                              "belongs to user 1234, not to you", 5, ""},
                                         Edge{"AnotherUsersFile",
                                              [](const std::string&, std::string& p) {
                                                ::chmod(p.c_str(), 0644);
                                              },
                                              "/velquara.db", OpenOutcome::Refused, 0,
                                              KeepFault::None, "belongs to user 1234, not to you",
                                              5, ""},
                                         Edge{"GroupWritableFolder",
                                              [](const std::string& f, std::string&) {
                                                // Group write, 0770, is enough for refusal even
                                                // though the folder is the user's own; the message
                                                // quotes the mode in octal.
                                                ChmodFolder(f, 0770);
                                              },
                                              "", OpenOutcome::Refused, 0, KeepFault::None,
                                              "can be written by others (mode 0770)", 5, ""},
                                         Edge{"WorldWritableFile",
                                              [](const std::string&, std::string& p) {
                                                ::chmod(p.c_str(), 0666);
                                              },
                                              "", OpenOutcome::Refused, 0, KeepFault::None,
                                              "can be written by others (mode 0666)", 5, ""},
                                         Edge{"HotJournalInReadOnlyFolder",
                                              [](const std::string& f, std::string& p) {
                                                // The journal is left while the folder is still
                                                // writable; once it is read-only, commit 6 can be
                                                // read from the journal but not folded back, and
                                                // both the game and the reader must see it.
                                                LeaveAHotJournal(p, true);
                                                ChmodFolder(f, 0500);
                                              },
                                              "", OpenOutcome::ReadOnly, 6, KeepFault::ReadOnly,
                                              "cannot be written", 6, ""},
                                         Edge{"HotJournalWithoutItsIndexInReadOnlyFolder",
                                              [](const std::string& f, std::string& p) {
                                                // As above, but with no -shm copy written back, so
                                                // only the main file and its -wal remain; commit 6
                                                // is still expected from both the game and the
                                                // reader.
                                                LeaveAHotJournal(p, false);
                                                ChmodFolder(f, 0500);
                                              },
                                              "", OpenOutcome::ReadOnly, 6, KeepFault::ReadOnly,
                                              "cannot be written", 6, ""},
                                         Edge{"TruncatedFile",
                                              [](const std::string&, std::string& p) {
                                                ::truncate(p.c_str(), 3000);
                                              },
                                              "", OpenOutcome::StartedAfresh, 0, KeepFault::None,
                                              "moved aside", -1, ""},
                                         Edge{"ForeignSqliteFile",
                                              [](const std::string&, std::string& p) {
                                                ::unlink(p.c_str());
                                                // The file is replaced by a well-formed SQLite
                                                // database holding an unrelated table, so the damage
                                                // lies in what it holds, not in its format; it is
                                                // moved aside like the truncated file before it.
                                                Sql(p,
                                                    "CREATE TABLE players (name TEXT); INSERT INTO "
                                                    "players VALUES ('x');");
                                              },
                                              "", OpenOutcome::StartedAfresh, 0, KeepFault::None,
                                              "not this game's", -1, "not this game's"},
                                         Edge{"PathPastSqlitesLimit",
                                              [](const std::string& f, std::string& p) {
                                                // Eleven nested folders of 50 characters each add 11
                                                // × 51 = 561 bytes to the path, which must bring the
                                                // refusal whose message gives the length in bytes.
                                                std::string deep = f;
                                                for (int i = 0; i < 11; ++i) {
                                                  // Each level repeats one letter 50 times, a for the
                                                  // first, b for the next, and so on, so no two names
                                                  // are alike.
                                                  deep += "/" + std::string(
                                                                    50, static_cast<char>('a' + i));
                                                  ::mkdir(deep.c_str(), 0700);
                                                }
                                                const std::string moved = deep + "/velquara.db";
                                                ::rename(p.c_str(), moved.c_str());
                                                // path is updated through its reference, so the
                                                // reader and the opening both meet the store at its
                                                // deep place.
                                                p = moved;
                                              },
                                              "", OpenOutcome::Refused, 0, KeepFault::None,
                                              "bytes long", 5, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- Made writable again

TEST(StoreEdges, AReadOnlyStoreKeepsTheFirstCommitOnceItCanBeWritten) {
  // A store opened read-only is retried once its folder is writable again: the refused commit 6
  // leaves the file untouched, and the same store object then keeps commits 6 and 7 without
  // reopening.
  TempDir dir;
  const std::string folder = dir / "velquara";
  const std::string path = folder + "/velquara.db";
  MakeStore(path, 5);
  if (Root()) GiveTo(dir.Path(), kNobody);
  AsUser([&] {
    // The folder's mode is changed inside AsUser, by the user that owns it, so that same user can
    // make it writable again later.
    ChmodFolder(folder, 0500);
    OpenResult opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::ReadOnly) << opened.message;
    const std::vector<std::uint8_t> before = ReadBytes(path);
    EXPECT_FALSE(opened.store->Commit(SampleCommit(6).View()));
    EXPECT_EQ(opened.store->Fault(), KeepFault::ReadOnly);
    EXPECT_EQ(ReadBytes(path), before);

    // Only the folder's mode changes and the store object is reused, so it must find on its own
    // that it may write now, and clear its fault.
    ChmodFolder(folder, 0700);
    ASSERT_TRUE(opened.store->Commit(SampleCommit(6).View())) << opened.store->LastError();
    EXPECT_EQ(opened.store->Fault(), KeepFault::None);
    EXPECT_EQ(opened.store->Load(), SampleCommit(6).AsSaved());
    // Recall(1) must now give commit 6's record, so the recalled games were written together with
    // the state.
    EXPECT_EQ(opened.store->Recall(1).at(0).record, SampleCommit(6).record);
    ASSERT_TRUE(opened.store->Commit(SampleCommit(7).View())) << opened.store->LastError();
    opened.store.reset();
    // Reopening after the store is released shows that commits made through the once read-only
    // object really reached the disk.
    OpenResult again = OpenSqliteStore(path);
    ASSERT_EQ(again.outcome, OpenOutcome::Opened) << again.message;
    EXPECT_EQ(again.store->Load(), SampleCommit(7).AsSaved());
  });
}

// What was read is what would be written over: a store changed meanwhile is left alone.
TEST(StoreEdges, AReadOnlyStoreChangedMeanwhileIsNotWrittenOver) {
  // Between the read-only opening and the commit, the folder is made writable and the current
  // table changed directly, so what the store read is no longer what is on disk.
  TempDir dir;
  const std::string folder = dir / "velquara";
  const std::string path = folder + "/velquara.db";
  MakeStore(path, 5);
  if (Root()) GiveTo(dir.Path(), kNobody);
  AsUser([&] {
    ChmodFolder(folder, 0500);
    OpenResult opened = OpenSqliteStore(path);
    ASSERT_EQ(opened.outcome, OpenOutcome::ReadOnly) << opened.message;
    ChmodFolder(folder, 0700);
    Sql(path, "UPDATE current SET won = won + 1");
    // Two attempts: the refusal holds, and the first refused commit must not let the second write
    // over the change.
    for (int i = 0; i < 2; ++i) {
      EXPECT_FALSE(opened.store->Commit(SampleCommit(7).View()));
      EXPECT_TRUE(Contains(opened.store->LastError(), "no longer holds"))
          << opened.store->LastError();
    }
    // Load still gives what was read at opening, commit 5, not the row changed on disk.
    EXPECT_EQ(opened.store->Load(), SampleCommit(5).AsSaved());
  });
}

// ---- Faults in the store's own file handling, made by a double: the same as root or not

struct FileFault {
  const char* name;
  // Which file operation of the FaultyFiles double is made to fail.
  Call call;
  // The errno it fails with; messages quote its text, as EIO gives Input/output error and ENOSPC
  // No space left.
  int error;
  const char* file;  // the name the call fails for; "" for any
  // Whether a five-commit store is made first; without one, the opening must create the store
  // itself.
  bool withStore;
  // The expected outcome, the fault left on the store, and a message fragment; an empty says
  // matches any message.
  OpenOutcome outcome;
  KeepFault fault;
  const char* says;
};

// Shown by its name where the test is listed (CTest's names among them), not as the bytes of
// its pointers, which differ from one build to the next.
void PrintTo(const FileFault& c, std::ostream* os) {
  *os << c.name;
}

// Parameterised over faults injected through FaultyFiles, so these run the same whether the test
// is root or not.
class StoreFileFault : public testing::TestWithParam<FileFault> {};

TEST_P(StoreFileFault, IsMetAsTheDiskWouldMeetIt) {
  const FileFault& c = GetParam();
  TempDir dir;
  const std::string path = dir / "velquara/velquara.db";
  if (c.withStore) MakeStore(path, 5);
  // The store's bytes before opening, compared again after a refused commit or a store that does
  // not keep.
  const std::vector<std::uint8_t> before = ReadBytes(path);
  FaultyFiles files;
  // Only the named call fails with that errno, and only for the named file, or for any file when
  // it is empty.
  files.Fail(c.call, c.error, c.file);

  OpenResult opened = OpenSqliteStore(path, files);
  EXPECT_EQ(opened.outcome, c.outcome) << opened.message;
  EXPECT_TRUE(Contains(opened.message, c.says)) << opened.message;
  // At least one injected failure must have been met, or the case would test nothing.
  EXPECT_GT(files.Failed(), 0u);
  // Every file fault here still yields a store object, unlike the refused edges of the table
  // above.
  ASSERT_NE(opened.store, nullptr);
  EXPECT_EQ(opened.store->Fault(), c.fault) << opened.store->LastError();
  if (c.outcome == OpenOutcome::ReadOnly) {
    EXPECT_EQ(opened.store->Load(), c.withStore ? Sample(5) : std::nullopt);
    EXPECT_FALSE(opened.store->Commit(SampleCommit(6).View()));
    EXPECT_EQ(ReadBytes(path), before);
    // The place mended: the next commit is kept.
    files.Heal();
    // After Heal the same object commits 7 and clears its fault, so a passing fault does not leave
    // the store read-only for good.
    EXPECT_TRUE(opened.store->Commit(SampleCommit(7).View())) << opened.store->LastError();
    EXPECT_EQ(opened.store->Fault(), KeepFault::None);
  } else if (c.outcome == OpenOutcome::NotKeeping) {
    // A store that does not keep writes nothing, so the file must be as it was.
    EXPECT_FALSE(opened.store->Keeps());
    EXPECT_EQ(ReadBytes(path), before);
  }
}

// The last case shows that a failed write of the lock's holder, the process id kept in the lock
// file, does not stop a normal opening with no fault.
INSTANTIATE_TEST_SUITE_P(
    StoreEdges, StoreFileFault,
    testing::Values(FileFault{"FolderCannotBeMade", Call::MakeFolderAt, EACCES, "velquara", false,
                              OpenOutcome::NotKeeping, KeepFault::Nowhere, "cannot create"},
                    FileFault{"FolderCannotBeChecked", Call::Stat, EIO, "", true,
                              OpenOutcome::NotKeeping, KeepFault::Nowhere, "Input/output error"},
                    FileFault{"LockCannotBeMade", Call::OpenAt, EROFS, "velquara.db.lock", true,
                              OpenOutcome::ReadOnly, KeepFault::ReadOnly, "Read-only file system"},
                    FileFault{"LockFails", Call::Lock, EIO, "", true, OpenOutcome::ReadOnly,
                              KeepFault::ReadOnly, "cannot lock"},
                    FileFault{"FolderIsReadOnly", Call::AccessAt, EROFS, ".", true,
                              OpenOutcome::ReadOnly, KeepFault::ReadOnly, "cannot be written"},
                    FileFault{"FileIsReadOnly", Call::AccessAt, EACCES, "velquara.db", true,
                              OpenOutcome::ReadOnly, KeepFault::ReadOnly, "cannot be written"},
                    FileFault{"NoRoomForANewStore", Call::OpenAt, ENOSPC, "velquara.db", false,
                              OpenOutcome::ReadOnly, KeepFault::DiskFull, "No space left"},
                    FileFault{"HolderCannotBeNamed", Call::WriteAll, ENOSPC, "", true,
                              OpenOutcome::Opened, KeepFault::None, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// 5000 bytes of 0x77 are not a SQLite database, so the store counts as damaged; with the rename
// refused, the game must neither keep nor change it, and only the lock is added beside it.
TEST(StoreEdges, ADamagedStoreThatCannotBeMovedAsideIsLeftAsItIs) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  WriteBytes(path, std::vector<std::uint8_t>(5000, 0x77));
  FaultyFiles files;
  files.Fail(Call::RenameAt, EIO, "velquara.db");
  OpenResult opened = OpenSqliteStore(path, files);
  EXPECT_EQ(opened.outcome, OpenOutcome::NotKeeping) << opened.message;
  EXPECT_TRUE(Contains(opened.message, "could not be moved aside")) << opened.message;
  EXPECT_EQ(ReadBytes(path), std::vector<std::uint8_t>(5000, 0x77));
  EXPECT_EQ(test::Listing(dir.Path()),
            (std::vector<std::string>{"velquara.db", "velquara.db.lock"}));
}

// Looked at as another user would look at them, the user's own files are someone else's.
TEST(StoreEdges, AStoreThatIsNotTheUsersIsRefusedByTheGameButRead) {
  TempDir dir;
  const std::string path = dir / "velquara/velquara.db";
  MakeStore(path, 5);
  FaultyFiles files;
  // The double reports an effective user one above the real one, so the user's own folder looks
  // like someone else's.
  files.PretendUser(::geteuid() + 1);
  const OpenResult opened = OpenSqliteStore(path, files);
  EXPECT_EQ(opened.outcome, OpenOutcome::Refused) << opened.message;
  // The message names the folder and its real owner, this process's own uid.
  EXPECT_TRUE(Contains(opened.message,
                       "velquara belongs to user " + std::to_string(::geteuid()) + ", not to you"))
      << opened.message;
  StoreContents contents;
  std::string error;
  // The reader, given the same double, still reads: the owner check refuses the game but not a
  // reader.
  ASSERT_TRUE(ReadSqliteStore(path, 10, contents, error, files)) << error;
  EXPECT_EQ(contents.saved, Sample(5));
}

// A store file that others may read is made the user's alone, without a word; the reader
// leaves it as it is.
TEST(StoreEdges, AFileOthersMayReadIsMadeTheUsersAlone) {
  TempDir dir;
  const std::string path = dir / "velquara/velquara.db";
  MakeStore(path, 5);
  // 0644 lets others read the file; the reader must leave that mode, while the opening narrows it
  // to 0600 without a message.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  StoreContents contents;
  std::string error;
  ASSERT_TRUE(ReadSqliteStore(path, 10, contents, error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // st_mode & 0777 keeps only the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  const OpenResult opened = OpenSqliteStore(path);
  ASSERT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  EXPECT_TRUE(opened.message.empty()) << opened.message;
  EXPECT_EQ(opened.store->Load(), Sample(5));
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// ---- The lock

// A copy of the game that takes the store, says so on `out`, and lets it go after `holdMs`
// (never, for -1).
pid_t HoldTheStore(const std::string& path, int holdMs) {
  // The pipe lets the child say whether its opening succeeded before the parent goes on, so the
  // parent's own opening really meets a held lock.
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    const OpenResult opened = OpenSqliteStore(path);
    // 'y' only when the child's opening gave Opened; anything else makes the parent return -1.
    const char word = opened.outcome == OpenOutcome::Opened ? 'y' : 'n';
    if (::write(ready[1], &word, 1) != 1) ::_exit(2);
    // -1 holds for ever; pause waits for a signal, here the SIGKILL the test sends.
    if (holdMs < 0) {
      for (;;) ::pause();
    }
    ::usleep(static_cast<useconds_t>(holdMs) * 1000);
    ::_exit(0);
  }
  ::close(ready[1]);
  char word = 'n';
  // A failed read, as when the child died before writing, or a 'n' gives -1.
  if (::read(ready[0], &word, 1) != 1 || word != 'y') {
    ::close(ready[0]);
    return -1;
  }
  ::close(ready[0]);
  return child;
}

// The holder lets go after 300 ms; the opening must wait for it rather than give up, and then hold
// the lock itself.
TEST(StoreEdges, ALockLetGoSoonAfterIsWaitedFor) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  MakeStore(path, 2);
  const pid_t child = HoldTheStore(path, 300);
  ASSERT_GT(child, 0);
  const OpenResult opened = OpenSqliteStore(path);
  EXPECT_EQ(opened.outcome, OpenOutcome::Opened) << opened.message;
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The lock file holds this process's id plus one more byte, so the opening wrote itself in as
  // holder: with pid 4321 that is 5 bytes.
  EXPECT_EQ(ReadBytes(path + ".lock").size(), std::to_string(::getpid()).size() + 1);
}

// A holder that never lets go makes the opening give up with AlreadyRunning and no store, naming
// the holder's process id and the store's path.
TEST(StoreEdges, ALockHeldThroughoutNamesItsHolder) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  MakeStore(path, 2);
  const pid_t child = HoldTheStore(path, -1);
  ASSERT_GT(child, 0);
  const OpenResult opened = OpenSqliteStore(path);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child is killed and reaped before the checks, so a failed expectation cannot leave it
  // holding the store.
  EXPECT_EQ(opened.outcome, OpenOutcome::AlreadyRunning) << opened.message;
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_TRUE(Contains(opened.message, "another copy of Velquara (process " +
                                           std::to_string(child) + ") is playing from " + path))
      << opened.message;
}

// ---- The reader beside a game that plays

// A copy of the game in a process of its own (within one process SQLite shares a journal's
// index between connections, so a reader there would not be a reader beside it). It commits
// 1..4, and then one more each time it is told to go on.
class GameInPlay {
 public:
  // If a pipe cannot be made, child_ stays -1 and Playing reports false.
  explicit GameInPlay(const std::string& path) {
    if (::pipe(told_) != 0 || ::pipe(done_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      OpenResult opened = OpenSqliteStore(path);
      if (opened.outcome != OpenOutcome::Opened) ::_exit(2);
      // Commits 1 to 4 without stopping; after the fourth and each later commit it reports on
      // done_ and waits on told_: 'c' for one more, 'q' or a closed pipe to stop.
      for (int n = 1;; ++n) {
        if (!opened.store->Commit(SampleCommit(n).View())) ::_exit(3);
        if (n < 4) continue;
        char go = 0;
        if (::write(done_[1], &go, 1) != 1 || ::read(told_[0], &go, 1) != 1 || go == 'q') break;
      }
      opened.store.reset();
      ::_exit(0);
    }
    // The constructor returns only after commit 4, so a reader that follows sees Sample(4).
    Wait();
  }
  GameInPlay(const GameInPlay&) = delete;
  GameInPlay& operator=(const GameInPlay&) = delete;
  // Telling 'q' and reaping the child lets it close its store before the pipes close; a child
  // already marked gone is neither told nor waited for.
  ~GameInPlay() {
    Tell('q');
    int status = 0;
    if (child_ > 0) ::waitpid(child_, &status, 0);
    for (int fd : {told_[0], told_[1], done_[0], done_[1]}) ::close(fd);
  }
  bool Playing() const { return child_ > 0; }
  void CommitOneMore() {
    Tell('c');
    Wait();
  }

 private:
  // A failed write means the child is gone; child_ -1 then stops later Tells and Waits, and the
  // wait in the destructor.
  void Tell(char word) {
    if (child_ > 0 && ::write(told_[1], &word, 1) != 1) child_ = -1;
  }
  // A read of fewer than one byte, as when the child exited with 2 or 3, marks it gone in the same
  // way.
  void Wait() {
    char word = 0;
    if (child_ > 0 && ::read(done_[0], &word, 1) != 1) child_ = -1;
  }
  // told_ carries words to the child, done_ carries its one-byte reports back; -1 marks pipes
  // never made.
  int told_[2]{-1, -1};
  int done_[2]{-1, -1};
  pid_t child_ = -1;
};

// A second process keeps playing while the reader reads twice; each read must give the latest
// commit and leave the folder's snapshot as it was.
TEST(StoreEdges, TheReaderReadsAStoreInPlayAndLeavesNothingBehind) {
  TempDir dir;
  const std::string path = dir / "velquara.db";
  {
    GameInPlay game(path);
    ASSERT_TRUE(game.Playing());
    StoreContents contents;
    std::string error;
    const std::map<std::string, std::string> before = Snapshot(dir.Path());
    ASSERT_TRUE(ReadSqliteStore(path, 10, contents, error)) << error;
    EXPECT_EQ(contents.saved, Sample(4));
    EXPECT_EQ(Snapshot(dir.Path()), before);
    game.CommitOneMore();
    ASSERT_TRUE(ReadSqliteStore(path, 10, contents, error)) << error;
    EXPECT_EQ(contents.saved, Sample(5));
    // One recalled game after five commits, the same count the read-only checks above expect for
    // five.
    EXPECT_EQ(contents.games.size(), 1u);
  }
  // After the game has quit, only the store and its lock remain: no journal, index or copy of the
  // reader's is left.
  EXPECT_EQ(test::Listing(dir.Path()),
            (std::vector<std::string>{"velquara.db", "velquara.db.lock"}));
}

}  // namespace
}  // namespace velquara
