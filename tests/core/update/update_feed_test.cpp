// Reading the release feed: versions, addresses, and which release is offered.
#include <gtest/gtest.h>

#include "core/update/release_feed.h"
#include "core/update/web_address.h"

namespace quorrel {
namespace {

TEST(Version, ParsesOnlyThreePlainNumbers) {
  // A part is a plain decimal number without sign, space or needless zero.
  EXPECT_EQ(parse_version("0.1.0"), (Version{0, 1, 0}));
  // 999999999 is the largest part shown to pass; 1000000000 in the list below is one more and is
  // refused, and a lone 0 is a valid part.
  EXPECT_EQ(parse_version("10.0.999999999"), (Version{10, 0, 999999999}));
  for (const char* text :
       {"", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.3-rc1", "1.2.3 ", " 1.2.3", "+1.2.3", "1..3",
        "1.2.", "v1.2.3", "1000000000.0.0", "1.2.x"}) {
    EXPECT_EQ(parse_version(text), std::nullopt) << text;
  }
  // A tag may carry one lower-case "v" before the version or none; a capital or a second "v" makes
  // it no version at all.
  EXPECT_EQ(parse_release_tag("v0.2.0"), (Version{0, 2, 0}));
  EXPECT_EQ(parse_release_tag("0.2.0"), (Version{0, 2, 0}));
  EXPECT_EQ(parse_release_tag("V0.2.0"), std::nullopt);
  EXPECT_EQ(parse_release_tag("vv0.2.0"), std::nullopt);
  EXPECT_EQ(version_text(Version{1, 20, 3}), "1.20.3");
}

TEST(Version, ComparesPartByPartAsNumbers) {
  // Compared as text, "0.9.0" would come after "0.10.0", because "9" sorts above "1"; the update
  // from 0.9 to 0.10 would then never be offered.
  EXPECT_LT(*parse_version("0.9.0"), *parse_version("0.10.0"));
  // An earlier part outweighs all later ones, so the larger last part of 0.1.9 does not help it.
  EXPECT_LT(*parse_version("0.1.9"), *parse_version("0.2.0"));
  EXPECT_LT(*parse_version("1.9.9"), *parse_version("2.0.0"));
  EXPECT_EQ(*parse_version("1.2.3"), (Version{1, 2, 3}));
}

// An empty expected value means that the parser must refuse the address.
struct AddressCase {
  const char* url;
  std::optional<WebAddress> expected;
};

TEST(PackageFiles, OnlyTheUpdatersOwnNamesAreItsFiles) {
  // Two forms count: the setup of a three-part version, and the same name with ".partial" behind
  // it.
  for (const char* name : {"quorrel-setup-1.2.3.exe", "quorrel-setup-10.0.0.exe.partial"}) {
    EXPECT_TRUE(is_package_file_name(name)) << name;
  }
  // The match is exact, including case and ending. Even a signature file beside the setup, or a
  // short 8.3 name that could stand for one, is not recognised.
  for (const char* name :
       {"quorrel-setup-notes.exe", "quorrel-setup-1.2.3.exe.sig", "quorrel-setup-1.2.exe",
        "quorrel-setup-1.2.3.EXE", "Quorrel-setup-1.2.3.exe", "quorrel-setup-1.2.3.exe.partial.txt",
        "quorrel-setup-.exe", "pending.json", "quorrel-setup-1.2.3.partial", "QUORRE~1.EXE"}) {
    EXPECT_FALSE(is_package_file_name(name)) << name;
  }
}

TEST(WebAddress, ParsesHttpAndHttpsOnly) {
  const AddressCase cases[] = {
      {"https://api.github.com/repos/o/r/releases",
       WebAddress{true, "api.github.com", 443, "/repos/o/r/releases"}},
      {"http://127.0.0.1:8123/feed.json?page=1",
       WebAddress{false, "127.0.0.1", 8123, "/feed.json?page=1"}},
      {"HTTPS://Example.org", WebAddress{true, "Example.org", 443, "/"}},
      {"http://[::1]:80/a", WebAddress{false, "::1", 80, "/a"}},
      {"http://host?x=1", WebAddress{false, "host", 80, "/?x=1"}},
      {"ftp://example.org/a", std::nullopt},
      {"https://user@example.org/a", std::nullopt},
      {"https://example.org:0/a", std::nullopt},
      {"https://example.org:65536/a", std::nullopt},
      {"https://example.org:/a", std::nullopt},
      {"https:///a", std::nullopt},
      {"https://exa mple.org/a", std::nullopt},
      {"https://example.org/a b", std::nullopt},
      {"https://example.org/a#top", std::nullopt},
      {"https://example.org\\@evil/a", std::nullopt},
      {"https://[::1/a", std::nullopt},
      {"http://[::1]x/a", std::nullopt},
      // Brackets hold an IPv6 address and nothing else.
      {"http://[0:0:0:0:0:0:0:1]/", WebAddress{false, "0:0:0:0:0:0:0:1", 80, "/"}},
      {"https://[2001:DB8::a:1]:8443/x", WebAddress{true, "2001:DB8::a:1", 8443, "/x"}},
      {"https://[::]/", WebAddress{true, "::", 443, "/"}},
      {"https://[1::]/", WebAddress{true, "1::", 443, "/"}},
      {"https://[::ffff:192.0.2.1]/", WebAddress{true, "::ffff:192.0.2.1", 443, "/"}},
      {"https://[1:2:3:4:5:6:1.2.3.4]/", WebAddress{true, "1:2:3:4:5:6:1.2.3.4", 443, "/"}},
      {"https://[1:2:3::5:6:7:8]/", WebAddress{true, "1:2:3::5:6:7:8", 443, "/"}},
      {"https://[]/a", std::nullopt},
      {"https://[A]/x", std::nullopt},
      {"http://[:]/", std::nullopt},
      {"http://[127.0.0.1]/feed", std::nullopt},
      {"https://[:::]/", std::nullopt},
      {"https://[1::2::3]/", std::nullopt},
      {"https://[:1::2]/", std::nullopt},
      {"https://[1::2:]/", std::nullopt},
      {"https://[1:2:3:4:5:6:7]/", std::nullopt},
      {"https://[1:2:3:4:5:6:7:8:9]/", std::nullopt},
      {"https://[1:2:3:4::5:6:7:8]/", std::nullopt},
      {"https://[12345::1]/", std::nullopt},
      {"https://[::g]/", std::nullopt},
      {"https://[::1.2.3.4:1]/", std::nullopt},
      {"https://[1.2.3.4::]/", std::nullopt},
      {"https://[::1.2.3]/", std::nullopt},
      {"https://[::1.2.3.256]/", std::nullopt},
      {"https://[::01.2.3.4]/", std::nullopt},
      {"https://[1:2:3:4:5:6:7:1.2.3.4]/", std::nullopt},
      {"https://[::1%25eth0]/", std::nullopt},
      {"https://ex%61mple.org/", std::nullopt},
      {"https://bücher.example/", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_web_address(c.url), c.expected) << c.url;
}

TEST(WebAddress, PlainHttpOnlyToLoopbackAndOnlyWhenAllowed) {
  struct Case {
    const char* url;
    bool allowed_in_loopback_build;
    bool allowed_in_shipped_build;
  };
  const Case cases[] = {
      {"https://api.github.com/x", true, true},
      {"https://127.0.0.1/x", true, true},
      {"http://127.0.0.1:9/x", true, false},
      {"http://[::1]:9/x", true, false},
      {"http://[::1]/", true, false},
      {"http://localhost:9/x", false, false},
      {"http://127.0.0.2:9/x", false, false},
      {"http://127.0.0.1.example.org/x", false, false},
      {"http://api.github.com/x", false, false},
  };
  for (const auto& c : cases) {
    const auto address = parse_web_address(c.url);
    // Each address must parse, so a refusal below comes from may_fetch and not from the parser;
    // the dereference needs it too.
    ASSERT_TRUE(address) << c.url;
    // The second argument tells whether loopback http is allowed at all.
    EXPECT_EQ(may_fetch(*address, true), c.allowed_in_loopback_build) << c.url;
    EXPECT_EQ(may_fetch(*address, false), c.allowed_in_shipped_build) << c.url;
  }
}

// Name and address are pasted in unescaped, so they must hold no quotes or backslashes.
std::string asset(const std::string& name, std::uint64_t size, const std::string& url) {
  return R"({"name":")" + name + R"(","size":)" + std::to_string(size) +
         R"(,"browser_download_url":")" + url + R"("})";
}

// A release with its setup and signature, as the code-hosting service lists it.
std::string release(const std::string& tag, const std::string& version, bool draft = false,
                    bool prerelease = false) {
  // Tag and version are passed apart because the tag may start with "v" while the setup's file
  // name carries the bare version.
  const std::string base = "https://example.org/download/" + tag + "/";
  const std::string setup = "quorrel-setup-" + version + ".exe";
  return R"({"tag_name":")" + tag + R"(","draft":)" + (draft ? "true" : "false") +
         R"(,"prerelease":)" + (prerelease ? "true" : "false") + R"(,"body":"notes","assets":[)" +
         asset(setup, 1000, base + setup) + "," + asset(setup + ".sig", 71, base + setup + ".sig") +
         "]}";
}

std::string feed(std::initializer_list<std::string> releases) {
  std::string text = "[";
  for (const std::string& r : releases) {
    // The opening bracket is the first character, so a longer text already holds a release and
    // needs a comma before the next.
    if (text.size() > 1) text += ',';
    text += r;
  }
  text += ']';
  return text;
}

// Reduces an offer to its version. Every reason for offering nothing ends in the same nullopt, so
// a test that expects it must vary just one thing from a feed that works.
std::optional<Version> offered(const std::string& feed, Version installed = {0, 1, 0}) {
  const auto offer = newest_release(feed, installed);
  return offer ? std::optional(offer->version) : std::nullopt;
}

TEST(ReleaseFeed, OffersTheNewestPlainReleaseAboveTheInstalledOne) {
  const auto offer = newest_release(feed({release("v0.2.0", "0.2.0")}), Version{0, 1, 0});
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->version, (Version{0, 2, 0}));
  // Address and size come from the asset whose name matches the setup, and the signature from that
  // name with ".sig" added.
  EXPECT_EQ(offer->setup,
            (ReleaseAsset{"https://example.org/download/v0.2.0/quorrel-setup-0.2.0.exe", 1000}));
  EXPECT_EQ(offer->signature,
            (ReleaseAsset{"https://example.org/download/v0.2.0/quorrel-setup-0.2.0.exe.sig", 71}));

  // Feeds list newest first, but the order is not relied on.
  EXPECT_EQ(offered(feed({release("v0.2.0", "0.2.0"), release("v0.10.0", "0.10.0"),
                          release("0.3.0", "0.3.0")})),
            (Version{0, 10, 0}));
  // Drafts, pre-releases and tags that are no version are passed over for an older release.
  EXPECT_EQ(offered(feed({release("v0.5.0", "0.5.0", true), release("v0.4.0", "0.4.0", false, true),
                          release("v0.4.1-rc1", "0.4.1-rc1"), release("nightly", "nightly"),
                          release("v0.3.0", "0.3.0")})),
            (Version{0, 3, 0}));
}

TEST(ReleaseFeed, OffersNothingWithoutANewerUsableRelease) {
  // The installed version itself is no update: a release must be strictly newer than 0.1.0.
  const std::string same = release("v0.1.0", "0.1.0");
  const std::string older = release("v0.0.9", "0.0.9");
  const std::string draft = release("v0.2.0", "0.2.0", true);
  const std::string pre = release("v0.2.0", "0.2.0", false, true);
  // The newest release is missing its signature: no fallback to the older one.
  const std::string unsigned_newest =
      R"({"tag_name":"v0.3.0","draft":false,"prerelease":false,"assets":[)" +
      asset("quorrel-setup-0.3.0.exe", 1000, "https://e/x") + "]}";
  // The assets are complete but named for 0.2.0 under the tag v0.3.0. Setup names must carry the
  // version of their tag, so this release has no setup.
  const std::string wrong_asset_version =
      R"({"tag_name":"v0.3.0","draft":false,"prerelease":false,"assets":[)" +
      asset("quorrel-setup-0.2.0.exe", 1000, "https://e/x") + "," +
      asset("quorrel-setup-0.2.0.exe.sig", 71, "https://e/y") + "]}";
  // A feed is one JSON array with nothing behind it; a single release outside an array does not
  // count either.
  const char* not_feeds[] = {"", "{}", "[", "[] []", R"({"tag_name":"v0.2.0"})", "null"};

  EXPECT_EQ(offered(feed({})), std::nullopt);
  EXPECT_EQ(offered(feed({same, older})), std::nullopt);
  EXPECT_EQ(offered(feed({draft})), std::nullopt);
  EXPECT_EQ(offered(feed({pre})), std::nullopt);
  // 0.2.0 would be offered if it stood alone. The newest version is chosen first and its assets
  // are looked at afterwards.
  EXPECT_EQ(offered(feed({unsigned_newest, release("v0.2.0", "0.2.0")})), std::nullopt);
  EXPECT_EQ(offered(feed({wrong_asset_version})), std::nullopt);
  for (const char* text : not_feeds) EXPECT_EQ(offered(text), std::nullopt) << text;
}

TEST(ReleaseFeed, ReleasesWithOddFieldsDoNotCount) {
  const std::string good = release("v0.2.0", "0.2.0");
  // Swaps the first match in a good release and wraps the result as a feed. The searched text must
  // occur in it: otherwise find gives npos and replace throws std::out_of_range.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return feed({text});
  };
  // Flags must be true booleans: a missing "draft", a 0 or a null is not read as false. Sizes must
  // be positive numbers within a limit for each asset: 67108865 is one byte over 64 MiB for the
  // setup, and 257 is too much for a signature. A repeated member spoils the release even when
  // both values agree.
  const std::string cases[] = {
      with(R"("draft":false)", R"("draft":0)"),
      with(R"("draft":false,)", ""),
      with(R"("prerelease":false)", R"("prerelease":null)"),
      with(R"("tag_name":"v0.2.0")", R"("tag_name":20)"),
      with(R"("draft":false)", R"("draft":false,"draft":false)"),
      with(R"("size":1000)", R"("size":"1000")"),
      with(R"("size":1000)", R"("size":0)"),
      with(R"("size":1000)", R"("size":-1)"),
      with(R"("size":1000)", R"("size":67108865)"),
      with(R"("size":71)", R"("size":257)"),
      with(R"("size":1000)", R"("size":1000,"size":1)"),
      with(
          R"("browser_download_url":"https://example.org/download/v0.2.0/quorrel-setup-0.2.0.exe")",
          R"("browser_download_url":null)"),
  };
  // The loop variable hides the function feed here; each entry is already a whole feed.
  for (const auto& feed : cases) EXPECT_EQ(offered(feed), std::nullopt) << feed;
  // A setup of exactly 64 MiB, 64 * 1024 * 1024 bytes, still passes. It also shows that an edit
  // made by with does not spoil the release by itself.
  EXPECT_EQ(offered(with(R"("size":1000)", R"("size":67108864)")), (Version{0, 2, 0}));
}

TEST(ReleaseFeed, TheFirstAssetOfTheSetupsNameDecidesEvenWhenMalformed) {
  const std::string base = "https://example.org/download/v0.2.0/";
  const std::string setup = "quorrel-setup-0.2.0.exe";
  const std::string good = asset(setup, 1000, base + setup);
  const std::string signature = asset(setup + ".sig", 71, base + setup + ".sig");
  const auto release_with = [&](const std::string& assets) {
    return feed({R"({"tag_name":"v0.2.0","draft":false,"prerelease":false,"assets":[)" + assets +
                 "]}"});
  };
  // The untouched pair must be offered first, or the refusals below would prove nothing about the
  // added asset.
  ASSERT_EQ(offered(release_with(good + "," + signature)), (Version{0, 2, 0}));
  // The setup's name is right each time, but the size is missing, zero or given twice.
  const std::string malformed_first[] = {
      R"({"name":")" + setup + R"(","browser_download_url":")" + base + setup + R"("})",
      asset(setup, 0, base + setup),
      R"({"name":")" + setup + R"(","size":1000,"size":1000,"browser_download_url":"x"})",
  };
  for (const std::string& first : malformed_first) {
    // In front, the malformed entry ends the search for the setup, and the good one behind it is
    // not tried.
    EXPECT_EQ(offered(release_with(first + "," + good + "," + signature)), std::nullopt) << first;
    // Behind the good pair, the same entry is never reached and changes nothing.
    EXPECT_EQ(offered(release_with(good + "," + signature + "," + first)), (Version{0, 2, 0}))
        << first;
  }
}

}  // namespace
}  // namespace quorrel
