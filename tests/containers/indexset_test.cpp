/*
 * Checks moveset and copyset, which work through a list of indexes ended by -1 and put the chosen
 * items at a gap. Letters stand for the items, so the order after a call can be compared as one
 * string. Each table row goes through withend, which adds the terminator, and then through the
 * call. textcopy and limitedmove supply the single steps and can refuse one, which shows what is
 * left when a set breaks off.
 */
#include <gtest/gtest.h>
#include "letters.h"
#include "testsupport.h"

#include <string>
#include <vector>

using namespace lt;

namespace {

// Works on its own copy, so the table row keeps its plain set. Keep the result in a local: the
// calls get a bare pointer from data().
std::vector<int> withend(std::vector<int> set)
{
    set.push_back(-1);
    return set;
}

// Copies into a text, the way a list box copies its lines.
struct textcopy : copyseq {
    std::string text;
    int refuseat = -1;      // the step number that answers 0
    int steps = 0;
    int copy(int from, int to) override
    {
        // The counter advances on a refused step too. With refuseat at -1 no step matches, since
        // counting starts at 0.
        if (steps++ == refuseat)
            return 0;
        // Both indexes refer to the text as it is now, already lengthened by earlier copies. For
        // "abcde", set 0 and 2, position 0, the second step must read c at index 3.
        text.insert(text.begin() + to, text[from]);
        return 1;
    }
};

// Lets a number of moves through, then refuses.
struct limitedmove : movseq {
    explicit limitedmove(sllist* l, int n) : inner(l), left(n) {}
    // The count is tested before the inner move runs, so a refused move leaves the list untouched.
    int move(int from, int to) override { return left-- > 0 && inner.move(from, to); }
    slmseq inner;
    int left;
};

}

TEST(moveset, moves_sets_in_order_to_a_gap)
{
    // Targets are gaps in the list before the call. Set 1, 3 to gap 5: b goes before f, giving
    // "acdebf"; d now stands at index 2 and follows b, giving "acebdf".
    struct { const char* list; std::vector<int> set; int target; const char* after; } cases[] = {
        { "abcdef", { 1, 3 }, 5, "acebdf" },
        { "abcdef", { 1, 3 }, 0, "bdacef" },
        { "abcdef", { 0, 1, 2 }, 6, "defabc" },
        { "abcdef", { 3, 4, 5 }, 0, "defabc" },
        { "abcdef", { 0, 5 }, 3, "bcafde" },
        { "abcdef", { 1, 2 }, 2, "abcdef" },     // onto itself
        { "abcdef", { 1, 2 }, 3, "abcdef" },     // just behind itself
        { "abcdef", { 1, 3, 5 }, 1, "abdfce" },  // the first already at the target
        { "abcde", { 0, 1, 4 }, 0, "abecd" },
        { "abcdef", { }, 2, "abcdef" },
    };
    ts::clearchecklog();
    for (auto& c : cases) {
        shapes l;
        fill(l, c.list);
        std::vector<int> set = withend(c.set);
        EXPECT_EQ(1, l.movemany(set.data(), c.target));
        EXPECT_EQ(c.after, names(l)) << c.list << " set of " << c.set.size() << " to " << c.target;
    }
    EXPECT_TRUE(ts::checklines().empty());
}

TEST(moveset, refusal_stops_with_earlier_moves_done)
{
    shapes l;
    fill(l, "abcdef");
    limitedmove m(&l, 1);
    std::vector<int> set = withend({ 1, 3 });
    EXPECT_EQ(0, moveset(&m, set.data(), 5));
    EXPECT_EQ("acdebf", names(l));
}

TEST(copyset, copies_land_in_order_at_the_position)
{
    struct { const char* text; std::vector<int> set; int position; const char* after; } cases[] = {
        { "abcde", { 0, 2 }, 4, "abcdace" },
        { "abcde", { 0, 2 }, 0, "acabcde" },
        { "abcde", { 1, 3 }, 2, "abbdcde" },
        { "abc", { 0, 1, 2 }, 3, "abcabc" },
        { "abc", { }, 1, "abc" },
    };
    for (auto& c : cases) {
        textcopy t;
        t.text = c.text;
        std::vector<int> set = withend(c.set);
        EXPECT_EQ(1, copyset(&t, set.data(), c.position));
        EXPECT_EQ(c.after, t.text) << c.text << " set of " << c.set.size() << " to " << c.position;
    }
}

TEST(copyset, refusal_stops_with_earlier_copies_done)
{
    textcopy t;
    t.text = "abcde";
    // Step 0 puts a at index 4; step 1, the copy of c, is refused.
    t.refuseat = 1;
    std::vector<int> set = withend({ 0, 2 });
    EXPECT_EQ(0, copyset(&t, set.data(), 4));
    EXPECT_EQ("abcdae", t.text);
}
