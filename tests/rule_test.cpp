// Rules in B/S and S/B notation, their names, the rule a pattern file's
// header names and the pad the stamp reader shows about it.
#include "cells/engine/rule.h"

#include <gtest/gtest.h>

#include <string>

#include "cells/formats/patternrule.h"

namespace lifebench {
namespace {

life_rule rule(std::uint16_t birth, std::uint16_t survival) { return life_rule{birth, survival}; }
constexpr std::uint16_t bit(int n) { return static_cast<std::uint16_t>(1u << n); }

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
      {"B2ei/S23", "not B3/S23 or 23/3 notation"},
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
      const life_rule r = rule(static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(s));
      std::string error;
      EXPECT_EQ(parse_rule(rule_name(r), error), r) << rule_name(r);
    }
}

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
      {"B3/S23/3", std::nullopt},
      {"B2ei/S23", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(pattern_rule(c.written, error), c.want) << c.written;
  }
}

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
      {"B3/S23/3", highlife, "rule B3/S23/3 is not Life-like: the world keeps B36/S23", std::nullopt},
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
  EXPECT_LE(pad.text.size(), 86u) << pad.text;
  EXPECT_TRUE(pad.offered);
}

TEST(PatternRule, ALongRuleThatIsNotLifeLikeIsCutSoThatTheNoteFits) {
  const life_rule widest = rule(0x1ff, 0x1ff);
  for (const std::string& written : {std::string(300, 'Q'), std::string(60, 'Z') + ":T72,48", std::string(200, '\x01')}) {
    const std::string text = rule_pad_for(written, widest).text;
    EXPECT_LE(text.size(), kPadLongest) << text;
    const std::string end = "... is not Life-like: the world keeps " + rule_name(widest);
    ASSERT_GE(text.size(), end.size()) << text;
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
    EXPECT_EQ(text.substr(0, 6), "rule " + std::string(1, written[0] == '\x01' ? '\\' : written[0])) << text;
  }
  // One that fits is shown whole.
  const std::string fits(40, 'Q');
  EXPECT_EQ(rule_pad_for(fits, kLifeRule).text, "rule " + fits + " is not Life-like: the world keeps B3/S23");
}

}  // namespace
}  // namespace lifebench
