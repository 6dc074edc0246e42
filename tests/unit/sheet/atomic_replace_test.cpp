// Replacing a file's first bytes: what the new file holds, what it keeps of the
// old one (the tail, the rights, the owner, the links), and that every failure
// (no rights, a full disk, a name that is no file) leaves the old file exactly
// as it was and no temporary file behind.
#include "sheet/atomic_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <grp.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace sheet {
namespace {

namespace fs = std::filesystem;

// Used as both user and group number. The ACL test writes the same 65534 into its setfacl commands
// and expects getfacl to print it as nobody.
constexpr uid_t kNobody = 65534;

// A temporary directory that lives as long as the object, so each test or case works among names
// of its own and can compare the complete listing. On destruction the directory goes with its
// contents.
struct Folder {
    Folder() {
        std::string name = (fs::temp_directory_path() / "atomic-replace-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own writable
        // buffer, and path is taken from name only afterwards.
        if (::mkdtemp(name.data()) != nullptr) {
            path = name;
            // Other users (the unprivileged child below) must reach into it.
            ::chmod(name.c_str(), 0755);
        }
    }
    // Subfolders get the owner's rights back first, since remove_all cannot empty a folder it may
    // not enter or write. Symbolic links are left out because setting permissions would follow
    // them to their target. Errors go into ec, so the destructor does not throw.
    ~Folder() {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(path, ec)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
            }
        }
        fs::remove_all(path, ec);
    }
    // A copy would delete the same directory a second time, possibly while the first object is
    // still in use.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    [[nodiscard]] std::string operator/(const std::string& name) const {
        return (path / name).string();
    }
    fs::path path;
};

// Truncating keeps an existing file's inode, rights and links; a new file gets rights narrowed by
// the umask, which is why tests that need a certain mode call chmod afterwards.
void Put(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as the empty string, so a missing file and an empty one look
// alike here; Names tells them apart.
std::string Get(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, so that a left-over temporary file shows.
std::set<std::string> Names(const fs::path& folder) {
    // Links are listed under their own names and hidden names are included, which matters because
    // the temporary files begin with a dot.
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Bytes that tell where they stand, so that a shifted copy cannot pass.
std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // 13 and 253 share no factor, so the pattern repeats only after 253 bytes, and a shift by
        // less than that shows. The seed moves the start: seed 1 begins with 101, seed 2 with 202,
        // seed 3 with 303 - 253 = 50.
        bytes[i] = static_cast<char>((i * 13 + static_cast<std::size_t>(seed) * 101) % 253);
    }
    return bytes;
}

// The length of the new bytes in most tests; whatever the old file holds beyond it is the tail
// that must survive. 16800 leaves 102 when divided by 253, so a tail wrongly copied from offset 0
// would not match either.
constexpr std::size_t kRecord = 16800;

// Passes the length separately because the pattern contains zero bytes. On failure why receives
// the reason, which several tests require to be non-empty.
ReplaceOutcome Replace(const std::string& file, const std::string& bytes, std::string& why) {
    return ReplaceFirstBytes(file, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             bytes.size(), why);
}

ReplaceOutcome Replace(const std::string& file, const std::string& bytes) {
    std::string why;
    return Replace(file, bytes, why);
}

// The mask drops the file type and keeps the permission bits together with set-user, set-group and
// sticky.
mode_t ModeOf(const std::string& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(ReplaceFirstBytes, NewBytesThenWhatFollowedTheOldOnes) {
    struct Case {
        const char* what;
        std::string oldBytes;
        std::string expected;
    };
    const std::string fresh = Pattern(kRecord, 9);
    // Worked through for two and a half records: the old file has 42000 bytes, so the result is
    // the 16800 fresh ones followed by the old file's last 25200. Old files of 100 or 0 bytes have
    // no tail and grow to 16800.
    const std::vector<Case> cases = {
        {"one record", Pattern(kRecord, 1), fresh},
        {"two and a half records", Pattern(kRecord * 5 / 2, 1),
         fresh + Pattern(kRecord * 5 / 2, 1).substr(kRecord)},
        {"shorter than a record", Pattern(100, 1), fresh},
        {"empty", "", fresh},
        {"a tail larger than the copy buffer", Pattern(kRecord + 200000, 2),
         fresh + Pattern(kRecord + 200000, 2).substr(kRecord)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        Put(folder / "a.hfe", c.oldBytes);
        std::string why;
        EXPECT_EQ(Replace(folder / "a.hfe", fresh, why), ReplaceOutcome::Replaced) << why;
        EXPECT_EQ(Get(folder / "a.hfe"), c.expected);
        // Exactly one name may be left; a forgotten temporary file would be a second.
        EXPECT_EQ(Names(folder.path), std::set<std::string>{"a.hfe"});
    }
}

TEST(ReplaceFirstBytes, MissingFileIsCreatedWithTheUsualRights) {
    Folder folder;
    // With the mask fixed at 022 a new file's 0666 becomes 0644, whatever mask the test was
    // started with. The mask belongs to the whole process, so the old one is put back before the
    // checks.
    const mode_t oldMask = ::umask(022);
    EXPECT_EQ(Replace(folder / "neu.tb1", Pattern(kRecord, 3)), ReplaceOutcome::Replaced);
    ::umask(oldMask);
    EXPECT_EQ(Get(folder / "neu.tb1"), Pattern(kRecord, 3));
    EXPECT_EQ(ModeOf(folder / "neu.tb1"), 0644U);
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"neu.tb1"});
}

// A bare name has no folder part, so the place for the temporary file has to be worked out as the
// current folder, both when replacing and when creating.
TEST(ReplaceFirstBytes, RelativeNameIsTakenInTheCurrentFolder) {
    Folder folder;
    Put(folder / "rel.hfe", Pattern(kRecord, 1));
    const fs::path before = fs::current_path();
    fs::current_path(folder.path);
    const ReplaceOutcome outcome = Replace("rel.hfe", Pattern(kRecord, 2));
    const ReplaceOutcome created = Replace("new.hfe", Pattern(kRecord, 3));
    // The current folder is shared by the whole process, so it is restored before the outcomes are
    // checked and before Folder removes the directory.
    fs::current_path(before);
    EXPECT_EQ(outcome, ReplaceOutcome::Replaced);
    EXPECT_EQ(created, ReplaceOutcome::Replaced);
    EXPECT_EQ(Get(folder / "rel.hfe"), Pattern(kRecord, 2));
    EXPECT_EQ(Get(folder / "new.hfe"), Pattern(kRecord, 3));
}

TEST(ReplaceFirstBytes, KeepsTheRightsTheUmaskWouldNarrow) {
    for (const mode_t mode : {0600U, 0640U, 0664U, 0606U, 0777U}) {
        SCOPED_TRACE(mode);
        Folder folder;
        Put(folder / "a.hfe", Pattern(kRecord, 1));
        ::chmod((folder / "a.hfe").c_str(), mode);
        // Under 077 a newly created file could have at most 0700: an old 0664 would shrink to 0600
        // unless the rights are set explicitly after creation. The file's own chmod comes earlier
        // and is not affected by the mask.
        const mode_t oldMask = ::umask(077);
        EXPECT_EQ(Replace(folder / "a.hfe", Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
        ::umask(oldMask);
        EXPECT_EQ(ModeOf(folder / "a.hfe"), mode);
    }
}

TEST(ReplaceFirstBytes, ReaderOfTheOldFileSeesItWholeAfterTheReplace) {
    // The new file arrives by rename: whoever has the old one open keeps
    // reading the old bytes, never a mixture.
    Folder folder;
    Put(folder / "a.hfe", Pattern(kRecord, 1));
    // The open descriptor holds on to the old inode, even after the name points to the new file.
    const int reader = ::open((folder / "a.hfe").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Replace(folder / "a.hfe", Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    std::string seen(kRecord, '\0');
    EXPECT_EQ(::pread(reader, seen.data(), kRecord, 0), static_cast<ssize_t>(kRecord));
    ::close(reader);
    EXPECT_EQ(seen, Pattern(kRecord, 1));
    EXPECT_EQ(Get(folder / "a.hfe"), Pattern(kRecord, 2));
}

TEST(ReplaceFirstBytes, SymbolicLinkStaysAndItsTargetIsReplaced) {
    Folder folder;
    fs::create_directory(folder.path / "real");
    Put(folder / "real/a.hfe", Pattern(kRecord * 2, 1));
    // A relative target counts from the link's own folder, while the second link holds a full
    // path. Replacing through link2.hfe must therefore follow two links of different kinds to
    // reach real/a.hfe.
    fs::create_symlink("real/a.hfe", folder.path / "link.hfe");
    fs::create_symlink(folder.path / "link.hfe", folder.path / "link2.hfe");

    EXPECT_EQ(Replace(folder / "link2.hfe", Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    EXPECT_TRUE(fs::is_symlink(folder.path / "link.hfe"));
    EXPECT_TRUE(fs::is_symlink(folder.path / "link2.hfe"));
    EXPECT_EQ(Get(folder / "real/a.hfe"),
              Pattern(kRecord, 2) + Pattern(kRecord * 2, 1).substr(kRecord));
    // Both folders are listed, since a temporary file could be left next to the target as well as
    // next to the links.
    EXPECT_EQ(Names(folder.path / "real"), std::set<std::string>{"a.hfe"});
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"link.hfe", "link2.hfe", "real"}));
}

// A rename would give b.hfe a new inode and leave a.hfe with the old bytes. Writing in place keeps
// the inode and the link count of 2, so both names show the new content.
TEST(ReplaceFirstBytes, HardLinkedFileIsWrittenInPlaceAndStaysOneFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer makes no hard links";
#endif
    Folder folder;
    const std::string old = Pattern(kRecord * 2, 1);
    Put(folder / "a.hfe", old);
    fs::create_hard_link(folder.path / "a.hfe", folder.path / "b.hfe");
    struct stat before {};
    ::stat((folder / "a.hfe").c_str(), &before);

    EXPECT_EQ(Replace(folder / "b.hfe", Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    struct stat after {};
    ::stat((folder / "a.hfe").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2U);
    const std::string expected = Pattern(kRecord, 2) + old.substr(kRecord);
    EXPECT_EQ(Get(folder / "a.hfe"), expected);
    EXPECT_EQ(Get(folder / "b.hfe"), expected);
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"a.hfe", "b.hfe"}));
}

// The ACL of a school share (a teacher's or a class's rights) and the other
// extended attributes stay with the file, and none come to it from the
// folder's default ACL.
TEST(ReplaceFirstBytes, KeepsTheAclAndTheExtendedAttributes) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly has no ACLs or extended attributes";
#endif
    if (std::system("command -v setfacl >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "setfacl is not installed";
    }
    Folder folder;
    const std::string file = folder / "a.hfe";
    const std::string plain = folder / "b.hfe";
    // Both files are made before the folder gets its default ACL, so neither has inherited it. Any
    // entry that b.hfe shows later can only have come from a new file created in the folder.
    Put(file, Pattern(kRecord * 2, 1));
    Put(plain, Pattern(kRecord, 1));
    ::chmod(file.c_str(), 0640);
    ::chmod(plain.c_str(), 0640);
    // The first command gives user 65534 read and write on a.hfe, with a mask of rw. The second
    // sets a default ACL on the folder, which files created there inherit, the temporary file
    // included; b.hfe shows whether those entries are removed again.
    if (std::system(("setfacl -m u:65534:rw,g::r,m::rw '" + file +
                     "' && setfacl -d -m "
                     "u:65534:rwx '" +
                     folder.path.string() + "'")
                        .c_str()) != 0) {
        GTEST_SKIP() << "this file system takes no ACLs";
    }
    // Not every file system takes user attributes, so the check further down depends on this call
    // having worked. The value is stored as two bytes without a terminator.
    const bool userAttributes = ::setxattr(file.c_str(), "user.kurs", "7b", 2, 0) == 0;
    // Returns getfacl's listing, sent through a file beside the one asked about because system()
    // hands back no output. The -c leaves out the header with the file name and owner. The helper
    // file is deleted at once, before the next save looks through the folder.
    const auto acl = [](const std::string& name) {
        const std::string out = name + ".acl";
        (void)std::system(("getfacl -c '" + name + "' > '" + out + "' 2>/dev/null").c_str());
        const std::string text = Get(out);
        ::unlink(out.c_str());
        return text;
    };
    const std::string aclBefore = acl(file);
    const std::string plainBefore = acl(plain);
    // Makes sure the ACL really took hold; otherwise comparing before and after would pass with
    // nothing to keep.
    ASSERT_NE(aclBefore.find("user:nobody:rw-"), std::string::npos) << aclBefore;

    EXPECT_EQ(Replace(file, Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    EXPECT_EQ(Replace(plain, Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    EXPECT_EQ(acl(file), aclBefore);
    EXPECT_EQ(acl(plain), plainBefore);
    EXPECT_EQ(ModeOf(file), 0660U);  // the ACL's mask shows as the group's rights
    EXPECT_EQ(ModeOf(plain), 0640U);
    if (userAttributes) {
        // Zeroed and larger than the value, so the two bytes read are followed by a terminator and
        // can be compared as a string.
        char value[8] = {};
        EXPECT_EQ(::getxattr(file.c_str(), "user.kurs", value, sizeof value), 2);
        EXPECT_EQ(std::string(value), "7b");
    }
    EXPECT_EQ(Get(file), Pattern(kRecord, 2) + Pattern(kRecord * 2, 1).substr(kRecord));
}

// A table with a huge sparse tail: the holes stay holes, so a save neither
// fills the disk nor takes long.
TEST(ReplaceFirstBytes, HolesOfASparseFileStayHoles) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly's C library cannot find the holes of a sparse file";
#endif
    Folder folder;
    const std::string file = folder / "duenn.hfe";
    // 256 MiB in length, but with just the first record and five bytes in the middle written. The
    // final ftruncate extends the file to its full length, which gives one hole before the five
    // bytes and one after them.
    constexpr off_t kSize = 256L * 1024 * 1024;
    Put(file, Pattern(kRecord, 1));
    {
        const int fd = ::open(file.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "Mitte", 5, kSize / 2), 5);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ::close(fd);
    }
    struct stat before {};
    ::stat(file.c_str(), &before);
    // st_blocks counts units of 512 bytes. If the fresh file already occupies more than 64 MiB,
    // the file system has filled the gaps and there are no holes to keep.
    if (before.st_blocks * 512 > kSize / 4) {
        GTEST_SKIP() << "this file system stores no holes";
    }
    EXPECT_EQ(Replace(file, Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_size, kSize);
    // The length must be unchanged while less than 4 MiB is really stored; a plain byte-by-byte
    // copy would store the full 256 MiB.
    EXPECT_LT(after.st_blocks * 512, 4L * 1024 * 1024);
    std::ifstream in(file, std::ios::binary);
    std::string head(kRecord, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, Pattern(kRecord, 2));
    // Reading just the start and the five bytes at 128 MiB is enough to show that data between
    // holes keeps its offset, without loading the whole file.
    in.seekg(kSize / 2);
    std::string middle(5, '\0');
    in.read(middle.data(), 5);
    EXPECT_EQ(middle, "Mitte");
}

// Saves killed midway leave their temporary files; the next save in the
// folder removes those whose process is gone, once they are old enough that
// no save on another computer sharing the folder can still be at work.
TEST(ReplaceFirstBytes, NextSaveRemovesTemporaryFilesOfKilledSaves) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly cannot ask whether another process lives";
#endif
    Folder folder;
    Put(folder / "a.hfe", Pattern(kRecord, 1));
    // The first number in such a name is the process that made the file; 999999999 lies above the
    // highest process number Linux gives out, so that process cannot be running.
    const std::string stale = ".a.hfe.999999999.5.tmp";
    const std::set<std::string> kept = {".a.hfe.999999999.6.tmp",  // fresh
                                        ".a.hfe.1.7.tmp",          // its process lives
                                        ".notizen.tmp", "a.hfe"};
    for (const std::string& name : kept) {
        if (name != "a.hfe") {
            Put(folder / name, "x");
        }
    }
    Put(folder / stale, "x");
    // The pair is the access time and the modification time, both set one hour back.
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // The ageing leaves one reason apiece for the survivors: the file of process 1 is old, but its
    // process lives; .notizen.tmp is old, but its name has no process number; the one ending in 6
    // has a dead process, but is not aged here. The stale file has neither excuse and must go.
    for (const std::string& name :
         {stale, std::string(".a.hfe.1.7.tmp"), std::string(".notizen.tmp")}) {
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), hourAgo, 0), 0);
    }
    EXPECT_EQ(Replace(folder / "a.hfe", Pattern(kRecord, 2)), ReplaceOutcome::Replaced);
    EXPECT_EQ(Names(folder.path), kept);
}

// A name counts as taken even if it is a link to nothing: following link.hfe would create the file
// nirgends. The listing at the end shows that this did not happen and that da.hfe kept its old
// content.
TEST(CreateNewFile, MakesTheFileWholeButNeverOverAnother) {
    Folder folder;
    Put(folder / "da.hfe", "alt");
    ::symlink("nirgends", (folder / "link.hfe").c_str());
    std::string why;
    const std::string bytes = Pattern(kRecord, 3);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const mode_t oldMask = ::umask(022);
    EXPECT_EQ(CreateNewFile(folder / "neu.hfe", data, bytes.size(), why), ReplaceOutcome::Replaced);
    ::umask(oldMask);
    EXPECT_EQ(CreateNewFile(folder / "da.hfe", data, bytes.size(), why), ReplaceOutcome::NameTaken);
    EXPECT_EQ(CreateNewFile(folder / "link.hfe", data, bytes.size(), why),
              ReplaceOutcome::NameTaken);
    EXPECT_EQ(Get(folder / "neu.hfe"), bytes);
    EXPECT_EQ(Get(folder / "da.hfe"), "alt");
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"da.hfe", "link.hfe", "neu.hfe"}));
    EXPECT_EQ(ModeOf(folder / "neu.hfe"), 0644U);
}

// Unlike ReplaceFirstBytes this keeps no tail: the old file has two records, the result just the
// new one. A new file gets 0600, so other users cannot read it, and a missing folder is reported
// as WriteFailed where ReplaceFirstBytes says NoAccess.
TEST(ReplaceOwnFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    Folder folder;
    Put(folder / "kopie", Pattern(kRecord * 2, 1));
    std::string why;
    const std::string bytes = Pattern(kRecord, 2);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(ReplaceOwnFile(folder / "kopie", data, bytes.size(), why), ReplaceOutcome::Replaced);
    EXPECT_EQ(ReplaceOwnFile(folder / "neu", data, bytes.size(), why), ReplaceOutcome::Replaced);
    EXPECT_EQ(Get(folder / "kopie"), bytes);
    EXPECT_EQ(Get(folder / "neu"), bytes);
    EXPECT_EQ(ModeOf(folder / "neu"), 0600U);
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"kopie", "neu"}));
    EXPECT_EQ(ReplaceOwnFile(folder / "fehlt/kopie", data, bytes.size(), why),
              ReplaceOutcome::WriteFailed);
}

TEST(ReplaceFirstBytes, NamesThatAreNoFileChangeNothing) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file layer opens a FIFO like a file; the native run covers these cases";
#endif
    Folder folder;
    fs::create_directory(folder.path / "ordner.hfe");
    Put(folder / "ordner.hfe/inside", "x");
    // Opening a FIFO normally waits for the other end, and nobody opens it here, so the kind of
    // file has to be found out without blocking or the test would hang.
    ASSERT_EQ(::mkfifo((folder / "pipe.hfe").c_str(), 0644), 0);
    fs::create_symlink("nowhere.hfe", folder.path / "dangling.hfe");
    Put(folder / "plain", "p");
    const std::set<std::string> before = Names(folder.path);

    struct Case {
        const char* name;
        ReplaceOutcome expected;
    };
    // A folder, a pipe, a dangling link and a path leading through a plain file are NotAFile,
    // while a path through a missing folder is NoAccess. A reason must be given for each of them.
    for (const Case& c :
         {Case{"ordner.hfe", ReplaceOutcome::NotAFile}, Case{"pipe.hfe", ReplaceOutcome::NotAFile},
          Case{"dangling.hfe", ReplaceOutcome::NotAFile},
          Case{"plain/below.hfe", ReplaceOutcome::NotAFile},
          Case{"missing/below.hfe", ReplaceOutcome::NoAccess}}) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(Replace(folder / c.name, Pattern(kRecord, 2), why), c.expected);
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(Names(folder.path), before);
    EXPECT_EQ(Names(folder.path / "ordner.hfe"), std::set<std::string>{"inside"});
    EXPECT_EQ(Get(folder / "plain"), "p");
    // The save must not create the file that the dangling link points to.
    EXPECT_FALSE(fs::exists(folder.path / "nowhere.hfe"));
}

TEST(ReplaceFirstBytes, UnusableNamesAreRefused) {
    std::string why;
    EXPECT_EQ(Replace("", Pattern(10, 1), why), ReplaceOutcome::NoAccess);
    // The explicit length of 7 keeps the zero byte inside the string. A C call would stop there
    // and work on a file named a, so such a name has to be refused before it reaches one.
    EXPECT_EQ(Replace(std::string("a\0b.hfe", 7), Pattern(10, 1), why), ReplaceOutcome::NoAccess);
    // 5000 characters exceed what Linux allows for a single name (255) and for a whole path
    // (4096).
    EXPECT_EQ(Replace(std::string(5000, 'x'), Pattern(10, 1), why), ReplaceOutcome::NoAccess);
}

// Runs body in a child process and hands back what it returned: "" when all
// was well, "SKIP: ..." when the check cannot be made here, else the fault.
// asNobody: the child drops to the user and group nobody (root would
// override every right); ownTmpfs: the child mounts a 64 KiB tmpfs at mount
// point in its own mount namespace, so nothing of it outlives the child.
std::string InChild(bool asNobody, const std::string& mountPoint,
                    const std::function<std::string()>& body) {
#ifdef __EMSCRIPTEN__
    (void)asNobody, (void)mountPoint, (void)body;
    return "SKIP: a child process of other rights or with its own mounts needs fork, which "
           "WebAssembly cannot";
#else
    // The child has its own copy of memory, so a failed EXPECT in it would not reach this process.
    // Its verdict therefore travels as text: channel[1] is the writing end, channel[0] the reading
    // end.
    int channel[2];
    if (::pipe(channel) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Sends the verdict and ends the child. _exit runs no destructors, so the copied Folder
        // does not delete the directory that the parent still needs, and no test continues in the
        // child.
        auto finish = [&](const std::string& text) {
            (void)!::write(channel[1], text.data(), text.size());
            ::_exit(0);
        };
        if (!mountPoint.empty()) {
            const bool root = ::geteuid() == 0;
            // Both numbers must be read before unshare: inside a new user namespace they are
            // unknown until the maps below are written.
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            // A mount namespace takes root's rights. A plain user gets them by creating a user
            // namespace in the same call, where they apply to that namespace alone.
            if (::unshare(root ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0) {
                finish(std::string("SKIP: no mount namespace here: ") + std::strerror(errno));
            }
            if (!root) {
                // The kernel accepts an unprivileged gid_map only after setgroups has been denied,
                // so this line comes first. Each temporary stream closes at the end of its
                // statement, which gets the text written in this order.
                std::ofstream("/proc/self/setgroups") << "deny";
                // The three numbers are the user inside, the user outside and how many are mapped:
                // user 0 in the child is the caller outside.
                std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
                std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
            }
            // Making the mounts private first keeps the tmpfs from spreading to the parent's
            // namespace; mounting it needs the rights that are given up further down.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
                finish(std::string("SKIP: cannot mount a small tmpfs: ") + std::strerror(errno));
            }
        }
        if (asNobody && ::geteuid() == 0) {
            // The groups go first and the user last, because after giving up user 0 the process
            // may no longer change its groups. A child that does not run as root skips this and
            // keeps its own user.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                ::setresuid(kNobody, kNobody, kNobody) != 0) {
                finish("SKIP: cannot become the user nobody");
            }
        }
        finish(body());
    }
    ::close(channel[1]);
    std::string text;
    char buffer[512];
    ssize_t got = 0;
    // The parent has closed its writing end, so read returns 0 once the child has exited. Reading
    // comes before waitpid because a child with more text than the pipe holds would otherwise wait
    // forever for a reader.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // True when a signal ended the child, for example after a crash in body; any text received
    // until then is not used.
    if (!WIFEXITED(status)) {
        return "the child process died";
    }
    return text;
#endif
}

// A macro because GTEST_SKIP returns from the function it stands in: from a helper function it
// would not end the test itself. What follows it in a test is therefore not reached after a skip.
// rfind with position 0 asks whether the text starts with SKIP:.
#define EXPECT_CHILD_OK(result)                   \
    do {                                          \
        const std::string childResult = (result); \
        if (childResult.rfind("SKIP:", 0) == 0) { \
            GTEST_SKIP() << childResult;          \
        }                                         \
        EXPECT_EQ(childResult, "");               \
    } while (false)

// What a failed replace must leave: the old bytes and no temporary file.
std::string CheckUntouched(const Folder& folder, const std::string& name, const std::string& old,
                           const std::set<std::string>& names, ReplaceOutcome expected) {
    // Faults are returned as text because this runs in the child, whose test results are lost.
    // Seed 7 differs from the seed of the old contents, so even a partial overwrite shows.
    std::string why;
    const ReplaceOutcome outcome = Replace(folder / name, Pattern(kRecord, 7), why);
    if (outcome != expected) {
        return "outcome " + std::to_string(static_cast<int>(outcome)) + " (" + why + ")";
    }
    if (why.empty()) {
        return "no reason given";
    }
    if (Get(folder / name) != old) {
        return "the old file was changed";
    }
    if (Names(folder.path) != names) {
        return "a temporary file was left behind";
    }
    return "";
}

TEST(ReplaceFirstBytesRights, ReadOnlyFileIsNotReplaced) {
    Folder folder;
    const std::string old = Pattern(kRecord * 2, 1);
    Put(folder / "fest.hfe", old);
    ::chmod((folder / "fest.hfe").c_str(), 0444);
    ::chmod(folder.path.c_str(), 0777);
    // The folder is open to everyone, so a temporary file and a rename would both work; the
    // refusal has to come from the file's own 0444. Run as root the child drops to nobody, since
    // root could write the file regardless.
    EXPECT_CHILD_OK(InChild(true, "", [&] {
        return CheckUntouched(folder, "fest.hfe", old, {"fest.hfe"}, ReplaceOutcome::NoAccess);
    }));
    EXPECT_EQ(ModeOf(folder / "fest.hfe"), 0444U);
}

TEST(ReplaceFirstBytesRights, WritableFileInReadOnlyFolderIsWrittenInPlace) {
    // The folder takes no temporary file, but the file itself may be written:
    // it is, in place, keeping its inode, its tail and its rights.
    Folder folder;
    const std::string old = Pattern(kRecord * 2, 1);
    Put(folder / "a.hfe", old);
    ::chmod((folder / "a.hfe").c_str(), 0666);
    struct stat before {};
    ::stat((folder / "a.hfe").c_str(), &before);
    ::chmod(folder.path.c_str(), 0555);
    EXPECT_CHILD_OK(InChild(true, "", [&] {
        std::string why;
        if (Replace(folder / "a.hfe", Pattern(kRecord, 2), why) != ReplaceOutcome::Replaced) {
            return "not written: " + why;
        }
        // Creating a new name needs write permission on the folder, which is missing here, and
        // there is no existing file to fall back on.
        if (Replace(folder / "neu.hfe", old) != ReplaceOutcome::NoAccess) {
            return std::string("a new file was made in a read-only folder");
        }
        // The returns of a lambda must agree on one type; the first one is a std::string, so the
        // plain texts are wrapped and success is an empty std::string rather than a literal.
        return std::string();
    }));
    ::chmod(folder.path.c_str(), 0755);
    struct stat after {};
    ::stat((folder / "a.hfe").c_str(), &after);
    // The same inode proves that the file was written in place, since a rename would have brought
    // a new one. The folder has its write permission back by now, so that Folder can remove it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ModeOf(folder / "a.hfe"), 0666U);
    EXPECT_EQ(Get(folder / "a.hfe"), Pattern(kRecord, 2) + old.substr(kRecord));
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"a.hfe"});
}

TEST(ReplaceFirstBytesRights, FileOfAnotherUserKeepsItsOwner) {
    // Root can hand the new file to the old owner; a plain user who may write
    // somebody else's file cannot, so the file is written in place instead.
    Folder folder;
    Put(folder / "a.hfe", Pattern(kRecord * 2, 1));
    ::chmod((folder / "a.hfe").c_str(), 0666);
    ::chmod(folder.path.c_str(), 0777);
    struct stat before {};
    ::stat((folder / "a.hfe").c_str(), &before);
    const std::string expected = Pattern(kRecord, 2) + Pattern(kRecord * 2, 1).substr(kRecord);

    EXPECT_CHILD_OK(InChild(true, "", [&] {
        // If the test is not run as root the child cannot become nobody and stays the file's
        // owner, which leaves no other user to test with.
        if (::geteuid() == before.st_uid) {
            return std::string("SKIP: the test runs as the file's owner");
        }
        std::string why;
        if (Replace(folder / "a.hfe", Pattern(kRecord, 2), why) != ReplaceOutcome::Replaced) {
            return "not replaced: " + why;
        }
        return std::string();
    }));
    struct stat after {};
    ::stat((folder / "a.hfe").c_str(), &after);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(Get(folder / "a.hfe"), expected);
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"a.hfe"});

    if (::geteuid() == 0) {
        // And root keeps a user's file that user's, by rename.
        ASSERT_EQ(::chown((folder / "a.hfe").c_str(), kNobody, kNobody), 0);
        // Root can write anywhere and may set any owner, so the replacement must end up with the
        // owner and group given just above, not with root's.
        EXPECT_EQ(Replace(folder / "a.hfe", Pattern(kRecord, 3)), ReplaceOutcome::Replaced);
        ::stat((folder / "a.hfe").c_str(), &after);
        EXPECT_EQ(after.st_uid, kNobody);
        EXPECT_EQ(after.st_gid, kNobody);
        EXPECT_EQ(Get(folder / "a.hfe").substr(0, kRecord), Pattern(kRecord, 3));
    }
}

// Fills the disk under folder to the last byte.
void FillDisk(const Folder& folder) {
    // The filler is part of the folder's listing afterwards, so callers must include it in the
    // names they expect.
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Whole blocks fail once less than a block is free, so single bytes use up the rest; otherwise
    // a small write could still succeed.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

TEST(ReplaceFirstBytesFullDisk, FullDiskLeavesTheOldFile) {
    Folder folder;
    ::chmod(folder.path.c_str(), 0777);
    // The 64 KiB tmpfs is mounted over the folder inside the child, so the files made here exist
    // just there and the real disk is not filled. No change of user is needed, as the failure
    // comes from lack of space.
    EXPECT_CHILD_OK(InChild(false, folder.path.string(), [&] {
        struct Case {
            const char* what;
            std::string old;
            bool hardLinked;
        };
        // Three records are 50400 bytes, which fit into 64 KiB once but not twice. The hard-linked
        // file is written in place and would have to grow from 200 to 16800 bytes; when that
        // fails, its old bytes and length must be restored.
        for (const Case& c : {Case{"one record", Pattern(kRecord, 1), false},
                              Case{"three records", Pattern(kRecord * 3, 1), false},
                              Case{"short and hard-linked", Pattern(200, 1), true}}) {
            std::error_code ec;
            // The cases share one tmpfs, so the previous files, above all the filler, must go to
            // make room. Names returns a finished set, so deleting does not disturb the loop.
            for (const std::string& name : Names(folder.path)) {
                fs::remove(folder.path / name, ec);
            }
            Put(folder / "a.hfe", c.old);
            std::set<std::string> names = {"a.hfe", "filler"};
            if (c.hardLinked) {
                fs::create_hard_link(folder.path / "a.hfe", folder.path / "b.hfe", ec);
                names.insert("b.hfe");
            }
            // Filled last, after the old file and its second name exist, so that the save itself
            // is the first to run out of space.
            FillDisk(folder);
            const std::string fault =
                CheckUntouched(folder, "a.hfe", c.old, names, ReplaceOutcome::WriteFailed);
            if (!fault.empty()) {
                return std::string(c.what) + ": " + fault;
            }
        }
        return std::string();
    }));
}

}  // namespace
}  // namespace sheet
