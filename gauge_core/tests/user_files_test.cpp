/*
 * Tests how user_files maps a file in a program tree to the names it is read from and saved to. A
 * tree without INSTALLED_TREE_MARKER is read and written in place. With the marker found a few
 * folders above the file, reads use the shipped file until the user has a copy. Saves then go to
 * the same relative path under the user data folder, chosen from VK42_USER_DATA, then an absolute
 * XDG_DATA_HOME plus "vk42", then HOME plus ".local/share/vk42". The fixture builds a tree with
 * one shipped panel file and points VK42_USER_DATA at a folder beside it; installed() adds the
 * marker.
 */
#include "gauge_core/user_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "gauge_core/profile.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, so files can be placed anywhere in the tree.
void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A tree with a settings file, a user folder beside it, and the variables
// pointing there; installed() puts the marker in.
class UserFilesTest : public ::testing::Test {
protected:
    // Clears leftovers of an earlier run, then overwrites VK42_USER_DATA so every test starts with
    // the user folder at dir_/home/data.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("vk_user_files_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        tree_ = dir_ / "share" / "vk42";
        user_ = dir_ / "home" / "data";
        put(tree_ / "panel" / "qmx_navgau.cfg", "; shipped\n[NAVGAU]\nKey=1\nOther=2\n");
        ::setenv("VK42_USER_DATA", user_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("VK42_USER_DATA");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void installed() { put(tree_ / INSTALLED_TREE_MARKER, "installed\n"); }
    std::string shipped() const { return (tree_ / "panel" / "qmx_navgau.cfg").string(); }
    fs::path user_copy() const { return user_ / "panel" / "qmx_navgau.cfg"; }

    fs::path dir_, tree_, user_;
};

// Without the marker there is no user copy name, reads and saves both use the shipped path, and
// the user folder is never created.
TEST_F(UserFilesTest, TreeWithoutMarkerIsReadAndWrittenInPlace) {
    char name[4096];
    EXPECT_FALSE(user_copy_name(shipped().c_str(), name, sizeof name));
    EXPECT_EQ(std::string(user_read_name(shipped().c_str(), name, sizeof name)), shipped());
    ASSERT_TRUE(user_save_name(shipped().c_str(), name, sizeof name));
    EXPECT_EQ(std::string(name), shipped());
    EXPECT_FALSE(fs::exists(user_));
}

TEST_F(UserFilesTest, InstalledTreeReadsShippedUntilTheFirstSaveThenTheUsersCopy) {
    installed();
    const std::string before = slurp(shipped());
    char name[4096];
    EXPECT_EQ(std::string(user_read_name(shipped().c_str(), name, sizeof name)), shipped());

    // The first save copies the shipped file to the user copy, so that profile writes there keep
    // the shipped lines they do not change.
    ASSERT_TRUE(user_save_name(shipped().c_str(), name, sizeof name));
    EXPECT_EQ(fs::path(name), user_copy());
    // The first save starts from the shipped file, so the INI writer keeps its other lines.
    EXPECT_EQ(slurp(user_copy()), before);
    ASSERT_TRUE(profile::write_string("NAVGAU", "Key", "7", name));

    EXPECT_EQ(slurp(shipped()), before) << "an installed tree is never written";
    EXPECT_EQ(fs::path(user_read_name(shipped().c_str(), name, sizeof name)), user_copy());
    EXPECT_EQ(profile::read(name, "NAVGAU", "Key"), "7");
    EXPECT_EQ(profile::read(name, "NAVGAU", "Other"), "2");

    // A later save keeps what the user saved before.
    ASSERT_TRUE(user_save_name(shipped().c_str(), name, sizeof name));
    EXPECT_EQ(profile::read(name, "NAVGAU", "Key"), "7");
}

// When the tree has no such file, a save only creates the user folders. It writes no file and
// creates nothing in the tree.
TEST_F(UserFilesTest, SavingAFileTheTreeDoesNotShipCreatesOnlyItsFolders) {
    installed();
    const std::string memory = (tree_ / "gauges" / "ark11.dat").string();
    char name[4096];
    ASSERT_TRUE(user_save_name(memory.c_str(), name, sizeof name));
    EXPECT_EQ(fs::path(name), user_ / "gauges" / "ark11.dat");
    EXPECT_TRUE(fs::is_directory(user_ / "gauges"));
    EXPECT_FALSE(fs::exists(name));
    EXPECT_FALSE(fs::exists(tree_ / "gauges"));
}

TEST_F(UserFilesTest, MarkerFoundUpToThreeFoldersAboveTheFile) {
    installed();
    put(tree_ / "aircraft" / "Vk42" / "aircraft.cfg", "[fuel]\n");
    put(tree_ / "a" / "b" / "c" / "d" / "too_deep.cfg", "x\n");
    char name[4096];
    // The marker sits in tree_, three folders above aircraft.cfg counting its own folder, so a
    // user copy name is given. For too_deep.cfg, tree_ is five folders up and the marker is not
    // found.
    ASSERT_TRUE(user_copy_name((tree_ / "aircraft" / "Vk42" / "aircraft.cfg").c_str(), name, sizeof name));
    EXPECT_EQ(fs::path(name), user_ / "aircraft" / "Vk42" / "aircraft.cfg");
    // Doubled separators, as a root with a trailing '/' plus "/panel/..." gives.
    const std::string doubled = tree_.string() + "//panel/qmx_navgau.cfg";
    ASSERT_TRUE(user_copy_name(doubled.c_str(), name, sizeof name));
    EXPECT_EQ(fs::path(name), user_copy());
    EXPECT_FALSE(user_copy_name((tree_ / "a" / "b" / "c" / "d" / "too_deep.cfg").c_str(), name, sizeof name));
}

TEST_F(UserFilesTest, UserFolderFromTheVariablesInOrder) {
    char name[4096];
    ASSERT_TRUE(user_data_folder(name, sizeof name));
    EXPECT_EQ(std::string(name), user_.string());
    ::unsetenv("VK42_USER_DATA");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = xdg ? xdg : "";
    const char* home = std::getenv("HOME");
    const std::string saved_home = home ? home : "";

    ::setenv("XDG_DATA_HOME", "/x/data", 1);
    ASSERT_TRUE(user_data_folder(name, sizeof name));
    EXPECT_STREQ(name, "/x/data/vk42");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // invalid: ignored
    ::setenv("HOME", "/home/pilot", 1);
    ASSERT_TRUE(user_data_folder(name, sizeof name));
    EXPECT_STREQ(name, "/home/pilot/.local/share/vk42");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    // With no variable set there is no user folder, and the name buffer is left empty.
    EXPECT_FALSE(user_data_folder(name, sizeof name));
    EXPECT_STREQ(name, "");

    // Installed, but nowhere to save: nothing is saved, and the tree is not written.
    installed();
    EXPECT_FALSE(user_save_name(shipped().c_str(), name, sizeof name));
    EXPECT_STREQ(name, "");

    if (!saved_xdg.empty()) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    if (!saved_home.empty()) ::setenv("HOME", saved_home.c_str(), 1);
}

// An 8-byte buffer cannot hold the user path, so the call fails with an empty string instead of a
// cut name. A null or empty source name is refused the same way.
TEST_F(UserFilesTest, NamesThatDoNotFitAreRefusedNotCut) {
    installed();
    char small[8];
    EXPECT_FALSE(user_save_name(shipped().c_str(), small, sizeof small));
    EXPECT_STREQ(small, "");
    EXPECT_FALSE(user_copy_name(nullptr, small, sizeof small));
    EXPECT_FALSE(user_save_name("", small, sizeof small));
}

}  // namespace
