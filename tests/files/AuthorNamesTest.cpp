/*
 * Tests how the title suffix is built from the patch author and last modifier, the fallback owner
 * name, and the string helpers NameTransform and fieldName, by setting Utilities fields and
 * checking the results.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "files/AuthorNames.h"

namespace veltmark {
namespace {

struct AuthorNamesTest : ::testing::Test {
    Engine engine;
    Utilities& u = engine.utilities;

    // Sets author, modifier and file version on the engine's utilities, then builds the suffix
    // from them; the version is 310 unless a test passes an earlier one.
    std::string suffix(const std::string& author, const std::string& modifier, std::int16_t version = 310) {
        u.PatchAuthor = author;
        u.LastModifier = modifier;
        u.FileVersion = version;
        return TitleAuthorSuffix(u);
    }
};

// Names compare case-sensitively, so "ann" and "Ann" both show; an empty author takes the
// modifier's place.
TEST_F(AuthorNamesTest, TheSuffixNamesAuthorAndModifier) {
    EXPECT_EQ(suffix("Ann", "Bob"), " (Mod: Bob  Auth: Ann)");
    EXPECT_EQ(suffix("Ann", "Ann"), " (Auth: Ann)");
    EXPECT_EQ(suffix("", "Bob"), " (Auth: Bob)");
    EXPECT_EQ(suffix("Ann", ""), " (Auth: Ann)");
    EXPECT_EQ(suffix("", ""), "");
    EXPECT_EQ(suffix("ann", "Ann"), " (Mod: Ann  Auth: ann)");
}

TEST_F(AuthorNamesTest, AnonymousCountsAsNoName) {
    EXPECT_EQ(suffix("Anonymous", "Bob"), " (Auth: Bob)");
    EXPECT_EQ(suffix("Anonymous", "Anonymous"), "");
}

TEST_F(AuthorNamesTest, NamesOfEarlyVersionsPassTheTransformOnceMore) {
    EXPECT_EQ(suffix("Ann", "Bob", 301), " (Mod: Bob  Auth: Ann)");
    EXPECT_EQ(u.PatchAuthor, "Ann");
    EXPECT_EQ(suffix("Ann", "Bob", 302), " (Mod: Bob  Auth: Ann)");
}

// With no owner set, AuthorName returns "Anonymous" and also stores it as the owner.
TEST_F(AuthorNamesTest, WithoutAnOwnerTheAuthorIsAnonymous) {
    EXPECT_EQ(AuthorName(u, false), "Anonymous");
    EXPECT_EQ(u.OwnerName, "Anonymous");
    u.OwnerName = "Carla";
    EXPECT_EQ(AuthorName(u, false), "Carla");
    const std::string logon = AuthorName(u, true);
    EXPECT_LE(logon.size(), 24u);
}

TEST_F(AuthorNamesTest, TheTransformGivesAStoredNameBack) {
    // Each name maps to itself, and applying the transform twice gives it back.
    for (const char* name : {"Ann", "", "Anonymous", "J\u00F6rg"}) {
        EXPECT_EQ(NameTransform(NameTransform(name)), name);
        EXPECT_EQ(NameTransform(name), name);
    }
}

TEST_F(AuthorNamesTest, AFieldNameIsCutTo32CharactersAndTrimmed) {
    // The cut counts characters, not UTF-8 bytes, and comes before trimming. 31 x + " yz" is cut
    // to 31 x and a blank, then trimmed; 31 x + "éé" keeps one é.
    EXPECT_EQ(fieldName("  Ann  "), "Ann");
    EXPECT_EQ(fieldName(std::string(40, 'x')), std::string(32, 'x'));
    EXPECT_EQ(fieldName(std::string(31, 'x') + " yz"), std::string(31, 'x'));
    EXPECT_EQ(fieldName(std::string(31, 'x') + "\u00E9\u00E9"), std::string(31, 'x') + "\u00E9");
}

}  // namespace
}  // namespace veltmark
