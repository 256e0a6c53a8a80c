// Rules in B/S and S/B notation, their names, the rule a pattern file's
// header names and the pad the stamp reader shows about it.
#include "cells/engine/rule.h"

#include <gtest/gtest.h>

#include <string>

#include "cells/formats/patternrule.h"

namespace lifebench {
namespace {

// Bit n of each mask stands for n live neighbours, so bits 0 to 8 are in use and 0x1ff means every
// count.
life_rule rule(std::uint16_t birth, std::uint16_t survival) { return life_rule{birth, survival}; }
constexpr std::uint16_t bit(int n) { return static_cast<std::uint16_t>(1u << n); }

// With the letters B and S the halves may come in either order; without them survival comes first,
// so 23/36 is B36/S23 and /2 is birth on two with no survival. Digits only set bits, so B63/S32
// gives the same masks as B36/S23.
TEST(Rule, ReadsBothNotationsInAnyCaseAndOrder) {
  const life_rule highlife = rule(bit(3) | bit(6), bit(2) | bit(3));
  struct Case {
    const char* text;
    life_rule want;
  } cases[] = {
      {"B3/S23", kLifeRule},
      {"b3/s23", kLifeRule},
      {"S23/B3", kLifeRule},
      {"B3S23", kLifeRule},
      {"23/3", kLifeRule},
      {"B36/S23", highlife},
      {"B63/S32", highlife},
      {"23/36", highlife},
      {"B2/S", rule(bit(2), 0)},
      {"B/S", rule(0, 0)},
      {"/", rule(0, 0)},
      {"/2", rule(bit(2), 0)},
      {"B0/S8", rule(bit(0), bit(8))},
      {"B012345678/S876543210", rule(0x1ff, 0x1ff)},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto got = parse_rule(c.text, error);
    ASSERT_TRUE(got) << c.text << ": " << error;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

// The parser takes the string whole: blanks at either end and a :T72,48 suffix are refused here,
// and it is pattern_rule, tested below, that gets past them.
TEST(Rule, RefusesWhatIsNoRuleWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "empty"},
      {"B9/S23", "no cell has 9 neighbours"},
      {"239/3", "no cell has 9 neighbours"},
      {"B33/S23", "count 3 given twice"},
      {"B3/S232", "count 2 given twice"},
      {"B3/S23/X", "not B3/S23 or 23/3 notation"},
      {"life", "not B3/S23 or 23/3 notation"},
      {"B3/B23", "not B3/S23 or 23/3 notation"},
      {"B3/23", "not B3/S23 or 23/3 notation"},
      {"23", "not B3/S23 or 23/3 notation"},
      {"23/3/", "not B3/S23 or 23/3 notation"},
      {" B3/S23", "not B3/S23 or 23/3 notation"},
      {"B3/S23 ", "not B3/S23 or 23/3 notation"},
      {"B3/S23:T72,48", "not B3/S23 or 23/3 notation"},
      {"B3/S23/1", "the states must be 2 to 256"},
      {"345/2/257", "the states must be 2 to 256"},
      {"B2x/S23", "no shape 2x"},
      {"B0c/S", "no shape 0c"},
      {"B4t/S1t", "no shape 1t"},
      {"B2aa/S", "shape 2a given twice"},
      {"B2-/S3", "no letters after 2-"},
      {"B2/S7H", "no cell has 7 neighbours in H"},
      {"B5/S0V", "no cell has 5 neighbours in V"},
      {"B2a/S3H", "shape letters need the eight neighbours"},
      {"B2A/S23", "not B3/S23 or 23/3 notation"},
      {"B3/S23HV", "not B3/S23 or 23/3 notation"},
      {"B3/S23/C", "not B3/S23 or 23/3 notation"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_rule(c.text, error)) << c.text;
    EXPECT_EQ(error, c.reason) << c.text;
  }
}

TEST(Rule, NamesInBSNotationCountsInOrder) {
  EXPECT_EQ(rule_name(kLifeRule), "B3/S23");
  EXPECT_EQ(rule_name(rule(bit(6) | bit(3), bit(3) | bit(2))), "B36/S23");
  EXPECT_EQ(rule_name(rule(0, 0)), "B/S");
  EXPECT_EQ(rule_name(rule(0x1ff, bit(0))), "B012345678/S0");
  // Every rule's name reads back as the rule.
  for (unsigned b = 0; b < 512; b += 7)
    for (unsigned s = 0; s < 512; s += 11) {
      // The strides of 7 and 11 take 74 birth masks and 47 survival masks, 3478 pairs out of the
      // 262144 possible.
      const life_rule r = rule(static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(s));
      std::string error;
      EXPECT_EQ(parse_rule(rule_name(r), error), r) << rule_name(r);
    }
}

TEST(Rule, ReadsShapesNeighbourhoodsAndGenerations) {
  std::string error;
  // ASSERT_TRUE returns without a value, which a lambda returning a rule cannot do. A failed read
  // is therefore reported by EXPECT_TRUE and answered with the Life rule, so that no empty result
  // is dereferenced.
  auto read = [&](const char* text) {
    const auto r = parse_rule(text, error);
    EXPECT_TRUE(r) << text << ": " << error;
    return r.value_or(kLifeRule);
  };
  // Shapes: "2-i" is every shape of two but opposite edges, "4q" one shape.
  const life_rule tlife = read("B3/S2-i34q");
  // A rule is shaped when some count holds for only part of its shapes. The two masks list just
  // the counts that hold for every shape, so next_live must look at which neighbours live, not
  // only how many.
  EXPECT_TRUE(tlife.shaped);
  EXPECT_EQ(tlife.birth, bit(3));
  EXPECT_EQ(tlife.survival, bit(3));  // 2 and 4 only in part
  EXPECT_TRUE(next_live(tlife, true, kN | kE));
  EXPECT_FALSE(next_live(tlife, true, kN | kS));
  EXPECT_FALSE(next_live(tlife, true, kW | kE));
  EXPECT_FALSE(next_live(tlife, false, kN | kE));
  EXPECT_TRUE(next_live(tlife, true, kNW | kN | kNE));
  EXPECT_EQ(rule_name(tlife), "B3/S2-i34q");
  EXPECT_EQ(read("b3_s2-i34q"), tlife);
  EXPECT_EQ(read("S2-i34q/B3"), tlife);
  EXPECT_EQ(read("2-i34q/3"), tlife);
  EXPECT_EQ(read("B3/S2cekan34q"), tlife);  // the same shapes named one by one
  // Letters that name every shape of a count leave a Life-like rule.
  EXPECT_EQ(read("B3cekainyqjr/S23"), kLifeRule);
  EXPECT_EQ(rule_name(read("B3cekainyqjr/S23")), "B3/S23");
  // Neighbourhoods.
  const life_rule hex = read("B2/S34H"), vn = read("B2/S013V");
  EXPECT_EQ(hex.hood, neighbourhood::hexagonal);
  EXPECT_EQ(vn.hood, neighbourhood::von_neumann);
  EXPECT_TRUE(next_live(hex, false, kN | kW));
  EXPECT_FALSE(next_live(hex, false, kNE | kW));  // NE and SW are no neighbours in H
  // The corner NW does not count in V, so N, S and NW make two neighbours and a birth, while N and
  // NW below make only one.
  EXPECT_TRUE(next_live(vn, false, kN | kS | kNW));
  EXPECT_FALSE(next_live(vn, false, kN | kNW));
  EXPECT_EQ(rule_name(hex), "B2/S34H");
  EXPECT_NE(hex, read("B2/S34"));
  // Generations, in Golly's S/B/C and the B/S/C spellings.
  const life_rule star_wars = read("345/2/4");
  EXPECT_EQ(star_wars.states, 4);
  EXPECT_EQ(star_wars.birth, bit(2));
  EXPECT_EQ(star_wars.survival, bit(3) | bit(4) | bit(5));
  EXPECT_EQ(read("B2/S345/C4"), star_wars);
  EXPECT_EQ(read("B2/S345/4"), star_wars);
  EXPECT_EQ(read("b2s345/c4"), star_wars);
  EXPECT_EQ(rule_name(read("B2/S345/C4")), "B2/S345/C4");
  EXPECT_EQ(read("/2/3").states, 3);
  EXPECT_EQ(read("12/34/5V").hood, neighbourhood::von_neumann);
  EXPECT_EQ(read("B3/S23/2"), kLifeRule);  // two states: Life
  EXPECT_EQ(read("3/2a/4").states, 4);
}

TEST(Rule, HenselsShapesSplitEachCountIntoTurnsAndMirrorsOfOneShape) {
  int binomial[9] = {1, 8, 28, 56, 70, 56, 28, 8, 1};
  for (int n = 0; n <= 8; ++n) {
    int total = 0;
    for (char letter : shape_letters(n)) {
      const std::uint8_t rep = shape_representative(n, letter);
      EXPECT_EQ(__builtin_popcount(rep), n) << n << letter;
      EXPECT_EQ(shape_of(rep), letter) << n << letter;
      // Going through all 256 masks tests that the letters divide them up: a mask whose letter is
      // not listed for its count leaves the total short, and a letter listed twice makes it too
      // large.
      for (int m = 0; m < 256; ++m)
        if (__builtin_popcount(static_cast<unsigned>(m)) == n && shape_of(static_cast<std::uint8_t>(m)) == letter) ++total;
    }
    if (n > 0 && n < 8) {
      EXPECT_EQ(total, binomial[n]) << n;  // every mask of the count has exactly one letter
    }
  }
  // The shapes whose look the letters say: opposite edges, opposite corners,
  // a row, all corners, all edges, side by side at a corner.
  EXPECT_EQ(shape_of(kW | kE), 'i');
  EXPECT_EQ(shape_of(kN | kS), 'i');
  EXPECT_EQ(shape_of(kNE | kSW), 'n');
  // A letter means something only with its count: i is two opposite edges above and three in a row
  // here.
  EXPECT_EQ(shape_of(kNW | kN | kNE), 'i');
  EXPECT_EQ(shape_of(kSW | kW | kNW), 'i');
  EXPECT_EQ(shape_of(kNW | kNE | kSW | kSE), 'c');
  EXPECT_EQ(shape_of(kN | kW | kE | kS), 'e');
  EXPECT_EQ(shape_of(kN | kNE), 'a');
  EXPECT_EQ(shape_of(kNW), 'c');
  EXPECT_EQ(shape_of(kS), 'e');
}

// Blanks and everything from the colon on are left out before the rule is read, and Life in any
// case stands for B3/S23. The name must match whole, so LifeHistory gives no rule.
TEST(PatternRule, LeavesOutTheBoundedGridSuffixAndBlanksAndKnowsLife) {
  struct Case {
    const char* written;
    std::optional<life_rule> want;
  } cases[] = {
      {"B3/S23", kLifeRule},
      {" B3 / S23 ", kLifeRule},
      {"Life", kLifeRule},
      {"LIFE:T30,20", kLifeRule},
      {"B3/S23:T72,48", kLifeRule},
      {"b36/s23:P100,100", rule(bit(3) | bit(6), bit(2) | bit(3))},
      {"23/36:T0,60", rule(bit(3) | bit(6), bit(2) | bit(3))},
      {"LifeHistory", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(pattern_rule(c.written, error), c.want) << c.written;
  }
}

// There are three outcomes: no text and no offer, text with an offer, or text alone. Rules are
// compared as parsed, not as strings, so b36/s23:T72,48 is silent in a B36/S23 world, and 23/36 is
// shown as B36/S23 in a Life world. In the last case the escape byte is spelled out in four
// printable characters.
TEST(PatternRule, ThePadOffersAnotherRuleNotesAnUnknownOneAndIsSilentOtherwise) {
  const life_rule highlife = rule(bit(3) | bit(6), bit(2) | bit(3));
  struct Case {
    const char* written;
    life_rule world;
    std::string text;
    std::optional<life_rule> offered;
  } cases[] = {
      {"", kLifeRule, "", std::nullopt},
      {"  ", highlife, "", std::nullopt},
      {"B3/S23", kLifeRule, "", std::nullopt},
      {"B3/S23:T72,48", kLifeRule, "", std::nullopt},
      {"b36/s23:T72,48", highlife, "", std::nullopt},
      {"B36/S23", kLifeRule, "rule B36/S23 (world B3/S23): R switches, other keys keep", highlife},
      {"23/36", kLifeRule, "rule B36/S23 (world B3/S23): R switches, other keys keep", highlife},
      {"B36/S23:T72,48", kLifeRule, "rule B36/S23 (world B3/S23): R switches, other keys keep", highlife},
      {"Life", highlife, "rule B3/S23 (world B36/S23): R switches, other keys keep", kLifeRule},
      {"LifeHistory:T30,20", kLifeRule, "rule LifeHistory is not Life-like: the world keeps B3/S23", std::nullopt},
      {"x\x1b[2Jy", kLifeRule, "rule x\\x1B[2Jy is not Life-like: the world keeps B3/S23", std::nullopt},
  };
  for (const Case& c : cases) {
    const rule_pad pad = rule_pad_for(c.written, c.world);
    EXPECT_EQ(pad.text, c.text) << c.written;
    EXPECT_EQ(pad.offered, c.offered) << c.written;
  }
}

TEST(PatternRule, TheLongestOfferFitsOnTheScreen) {
  // 86 characters of the 8 x 8 font fit a pad at x = 10 (menu/pads.h).
  const rule_pad pad = rule_pad_for("B012345678/S012345678", rule(0x1fe, 0x1fe));
  // This offer takes 83 characters: 5 for the word rule and its blank, 21 and 19 for the two
  // names, and 38 for the words around them.
  EXPECT_LE(pad.text.size(), 86u) << pad.text;
  EXPECT_TRUE(pad.offered);
  // Rules as given can be longer: the world's is left out, then the end.
  const char* shaped = "B2aei3r4kn5jnr6k/S2ai3k4iknqr5r6ai";
  std::string error;
  const life_rule world = *parse_rule("B2cek3i4a5jnr6ck/S1c2ae3ak4ikn5jr6ai", error);
  // With the world's rule as written above, naming both would take 113 characters; without it the
  // text is 5 + 34 + 29 = 68, so the offered rule can stay whole.
  const rule_pad longer = rule_pad_for(shaped, world);
  EXPECT_EQ(longer.text, std::string("rule ") + shaped + ": R switches, other keys keep");
  // As written this rule has 61 characters, and 5 + 61 + 29 = 95 is too long even with the world's
  // left out. The name is cut to end in three dots, the key help stays, and the offer is still
  // made.
  const rule_pad cut = rule_pad_for("B1c2-ai3-rj4-knqt5-jnr6-k7c/S1e2-ai3-kq4-iknqr5-r6-ai7e8/C200", kLifeRule);
  EXPECT_EQ(cut.text.size(), 86u) << cut.text;
  EXPECT_NE(cut.text.find("...: R switches"), std::string::npos) << cut.text;
  EXPECT_TRUE(cut.offered);
}

// Only the written name is shortened; the ending with the world's rule must come through whole.
// The third input is control bytes, each shown as an escape starting with a backslash, so the cut
// has to reckon with the escaped length.
TEST(PatternRule, ALongRuleThatIsNotLifeLikeIsCutSoThatTheNoteFits) {
  const life_rule widest = rule(0x1ff, 0x1ff);
  for (const std::string& written : {std::string(300, 'Q'), std::string(60, 'Z') + ":T72,48", std::string(200, '\x01')}) {
    const std::string text = rule_pad_for(written, widest).text;
    EXPECT_LE(text.size(), kPadLongest) << text;
    const std::string end = "... is not Life-like: the world keeps " + rule_name(widest);
    // If the text were shorter than the ending, the unsigned subtraction in the next line would
    // wrap and substr would throw.
    ASSERT_GE(text.size(), end.size()) << text;
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
    EXPECT_EQ(text.substr(0, 6), "rule " + std::string(1, written[0] == '\x01' ? '\\' : written[0])) << text;
  }
  // One that fits is shown whole.
  const std::string fits(40, 'Q');
  // This comes to 5 + 40 + 35 + 6 = 86 characters, exactly what the offers in the test above may
  // take.
  EXPECT_EQ(rule_pad_for(fits, kLifeRule).text, "rule " + fits + " is not Life-like: the world keeps B3/S23");
}

}  // namespace
}  // namespace lifebench
