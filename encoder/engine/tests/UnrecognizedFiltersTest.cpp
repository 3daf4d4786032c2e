// The question about filters the SDK could not start, on chains of the real
// SDK stand-in: one name or several, prefilters or postfilters.
#include <gtest/gtest.h>

#include "StagedEncoderSdk.h"
#include "engine/UnrecognizedFilters.h"
#include "jobmodel/DestinationFace.h"

namespace {

class UnrecognizedFilters : public ::testing::Test {
 protected:
  // A destination (a postfilter chain) holding filters of these names.
  InterfacePtr<IKVFilterChain> Chain(std::initializer_list<const char*> names) {
    auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
    settings->SetString("pluginType", "fileDestination");
    InterfacePtr<IUnknown> made;
    InterfacePtr<IKVFilterChain> chain;
    sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), made.Receive(), 1, 0);
    chain.QueryFrom(made.Get());
    for (const char* name : names) {
      auto record = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
      record->SetString("pluginName", name);
      InterfacePtr<IUnknown> filter;
      InterfacePtr<ITypedPropertyBag> bag;
      // The result is not checked on purpose of the tests: a filter with an unknown name must
      // still yield an object that goes into the chain, as those entries are what the question is
      // about. The prefilter class serves for both kinds, since the kind is passed separately to
      // the check.
      sdk_.Factory()->CreateFromProperties(CLSID_KVPrefilter, record.Get(), filter.Receive(), 1, 0);
      bag.QueryFrom(filter.Get());
      chain->AppendFilter(bag.Get());
    }
    return chain;
  }

  testsupport::StagedEncoderSdk sdk_;
};

TEST_F(UnrecognizedFilters, OneNameOrSeveralGetTheirOwnQuestion) {
  struct Case {
    std::initializer_list<const char*> names;
    FilterKind kind;
    const char* caption;
    const char* start;
  } cases[] = {
      {{"acme-glow", "acme-glow"}, FilterKind::kPrefilter, "Unrecognized pre-filter",
       "'news' contains unrecognized prefilter 'acme-glow'.  The filter reference will be ignored"},
      {{"acme-glow", "acme-sharpen"}, FilterKind::kPrefilter, "Unrecognized pre-filters",
       "'news' contains unrecognized prefilters.  The filter references will be ignored"},
      {{"acme-glow"}, FilterKind::kPostfilter, "Unrecognized Post-filter",
       "'news' contains unrecognized postfilter 'acme-glow'.  The filter reference will be ignored"},
      {{"acme-glow", "qm-prefilter-blacklevel", "acme-sharpen"}, FilterKind::kPostfilter,
       "Unrecognized Post-filters", "'news' contains unrecognized postfilters.  The filter references will be ignored"},
  };
  // Distinct failed names decide the wording: "acme-glow" twice still gets the singular question
  // that quotes it, while two different names get the plural one without names. In the last case
  // qm-prefilter-blacklevel starts normally and is not counted.
  for (const Case& c : cases) {
    auto chain = Chain(c.names);
    // Fresh strings for each case, so if nobody is asked the caption stays empty and the
    // comparison fails.
    std::string caption, text;
    const auto ask = [&](const char* shownCaption, const char* shownText) {
      caption = shownCaption;
      text = shownText;
      // Answers Yes, which lets the open go on and removes the failed entries from the chain.
      return true;
    };
    EXPECT_EQ(CheckUnrecognizedFilters(chain.Get(), "news", c.kind, ask), S_OK);
    EXPECT_EQ(caption, c.caption);
    // Finding the text at position 0 makes this a check of how the question begins; the closing
    // question is looked for separately.
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    EXPECT_NE(text.find("Do you still want to open this job?"), std::string::npos);
    EXPECT_TRUE(UnrecognizedFilterNames(chain.Get()).empty()) << "Yes drops the failed entries";
  }
  // Nothing failed: nobody is asked. No: the open is abandoned, the chain kept.
  const auto never = [](const char*, const char*) -> bool { ADD_FAILURE() << "asked"; return true; };
  EXPECT_EQ(CheckUnrecognizedFilters(Chain({"qm-prefilter-blacklevel"}).Get(), "news", FilterKind::kPrefilter, never),
            S_OK);
  // Kept in a variable, unlike the chain above, because its filters are counted after the refusal.
  auto refused = Chain({"acme-glow"});
  EXPECT_EQ(CheckUnrecognizedFilters(refused.Get(), "news", FilterKind::kPrefilter,
                                     [](const char*, const char*) { return false; }),
            E_FAIL);
  EXPECT_EQ(refused->GetFilterCount(), 1u);
}

}  // namespace
