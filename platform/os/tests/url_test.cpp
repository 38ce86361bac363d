// Reading web addresses the way the WHATWG rules do, for the parts the HTTP client relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/platform/url.hpp"

namespace kx::platform {
namespace {

// Each text either parses to the given normal form or, where href is nullptr, must be refused.
TEST(Url, ParsesToNormalForm) {
    struct Case {
        const char* text;
        const char* href;  // nullptr: not an address
    };
    // Among the cases: default ports are dropped (443 for https, 80 for http), credentials vanish,
    // backslashes act as slashes, tabs are stripped, dot segments fold, "0x7f.1" and "2130706433"
    // become dotted IPv4, and a non-ASCII host, a port over 65535 or any scheme but http and https
    // is refused.
    for (const auto& [text, href] : std::vector<Case>{
             {"https://github.com", "https://github.com/"},
             {"  HTTPS://GitHub.COM:443/a/b?x=1#frag \n", "https://github.com/a/b?x=1"},
             {"https://github.com:8443/a", "https://github.com:8443/a"},
             {"http://github.com:80/a", "http://github.com/a"},
             {"https://u:p@a@github.com/a", "https://github.com/a"},
             {"https:\\\\github.com\\a\\b", "https://github.com/a/b"},
             {"https:github.com/a", "https://github.com/a"},
             {"https://evil.com\\@github.com/", "https://evil.com/@github.com/"},
             {"https://git\thub.com/a", "https://github.com/a"},
             {"https://github%2ecom/a", "https://github.com/a"},
             {"https://github.com/a/./b/../c/%2e%2E/d", "https://github.com/a/d"},
             {"https://github.com/a b\"<>`{}", "https://github.com/a%20b%22%3C%3E%60%7B%7D"},
             {"https://github.com/?q=a b'", "https://github.com/?q=a%20b%27"},
             {"https://0x7f.1/", "https://127.0.0.1/"},
             {"https://2130706433/", "https://127.0.0.1/"},
             {"https://[::1]:8443/", "https://[::1]:8443/"},
             {"https://256.0.0.1/", nullptr},
             {"https://1.2.3.4.5/", nullptr},
             {"https://exa mple.com/", nullptr},
             {"https://exa%20mple.com/", nullptr},
             {"https://ex^ample.com/", nullptr},
             {"https://gıthub.com/", nullptr},
             {"https://github.com:65536/", nullptr},
             {"https://github.com:8a/", nullptr},
             {"https://user@/", nullptr},
             {"https:///", nullptr},
             {"ftp://github.com/", nullptr},
             {"//github.com/", nullptr},
             {"github.com", nullptr},
             {"", nullptr}}) {
        const auto url = parse_url(text);
        if (href == nullptr) {
            // The streamed message is only built when the expectation fails, that is when the text
            // did parse, so url is never dereferenced empty here.
            EXPECT_FALSE(url) << text << " read as " << url->href();
        } else {
            // ASSERT returns from the whole test on a refused text, so the next line never reads
            // an empty result.
            ASSERT_TRUE(url) << text;
            EXPECT_EQ(url->href(), href) << text;
        }
    }
    // effective_port gives the explicit port, or the scheme's default when the href leaves it out.
    EXPECT_EQ(parse_url("https://github.com:8443/")->effective_port(), 8443);
    EXPECT_EQ(parse_url("https://github.com/")->effective_port(), 443);
}

TEST(Url, ResolvesReferences) {
    // Relative references replace the last path segment "c": "d" gives /a/b/d, "../d?z" gives
    // /a/d?z, and "?r=2" keeps the path and swaps only the query.
    const Url base = *parse_url("https://github.com/a/b/c?q=1");
    struct Case {
        const char* reference;
        const char* href;
    };
    for (const auto& [reference, href] : std::vector<Case>{
             {"https://objects.githubusercontent.com/x", "https://objects.githubusercontent.com/x"},
             {"//objects.githubusercontent.com/x", "https://objects.githubusercontent.com/x"},
             {"/x/y", "https://github.com/x/y"},
             {"d", "https://github.com/a/b/d"},
             {"../d?z", "https://github.com/a/d?z"},
             {"?r=2", "https://github.com/a/b/c?r=2"},
             {"http://github.com/x", "http://github.com/x"}}) {
        const auto url = resolve_url(base, reference);
        ASSERT_TRUE(url) << reference;
        EXPECT_EQ(url->href(), href) << reference;
    }
    EXPECT_FALSE(resolve_url(base, "ftp://github.com/x"));
    EXPECT_FALSE(resolve_url(base, "//"));
}

}  // namespace
}  // namespace kx::platform
