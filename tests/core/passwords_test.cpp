/*
 * Checks that a sealed password opens only with the key it was sealed with, and that values which
 * cannot be opened give an empty text instead of an exception.
 */
#include "core/passwords.h"

#include <gmock/gmock.h>

namespace korlith {
namespace {

TEST(PasswordsTest, ASealedPasswordHidesItselfAndOpensOnlyWithItsKey) {
    Installation ours, theirs;
    ours.passwordKey = "ours";
    theirs.passwordKey = "theirs";
    const std::string sealed = sealPassword(ours, "s3cret & more");
    EXPECT_TRUE(sealed.starts_with(sealMark));
    EXPECT_THAT(sealed, testing::Not(testing::HasSubstr("s3cret")));
    EXPECT_NE(sealPassword(ours, "s3cret & more"), sealed) << "each seal has a nonce of its own";

    EXPECT_EQ(openPassword(ours, sealed), "s3cret & more");
    EXPECT_FALSE(isUnopenable(ours, sealed));
    EXPECT_EQ(openPassword(theirs, sealed), "");
    EXPECT_TRUE(isUnopenable(theirs, sealed));
}

TEST(PasswordsTest, PlainDamagedAndEmptyValuesNeverFail) {
    Installation ours;
    ours.passwordKey = "ours";
    std::string damaged = sealPassword(ours, "secret");
    // Swaps in a different letter whatever stood there. The third character from the end lies
    // before any "=" fill of base64, so real data is changed.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    // Text without the mark is returned as it stands; a mark followed by nothing or by nonsense
    // opens as empty.
    for (const auto& [stored, opened] : std::vector<std::pair<std::string, std::string>>{
             {"plain password", "plain password"},
             {damaged, ""},
             {std::string(sealMark), ""},
             {std::string(sealMark) + "not base64!", ""},
             {"", ""},
         })
        EXPECT_EQ(openPassword(ours, stored), opened) << stored;
    // An empty password gets no mark, so it still reads as not set.
    EXPECT_EQ(sealPassword(ours, ""), "");
}

} // namespace
} // namespace korlith
