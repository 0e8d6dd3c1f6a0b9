// The order of the random draws in the game's sources. A world built from a seed is the same
// on every compiler only when the draws come in an order the language fixes: two draws in
// operands of one operator, or in two arguments of one call, may run either way round. The
// test reads the sources under main/ (the kit aside), finds every function and named lambda
// that draws (GetRand, or a call of a function that draws), and reports each expression in
// which two parts left unordered by C++ both draw. &&, ||, ?:, the commas of declarations and
// the condition of if, while, for and switch order what they separate (a conditional inside a
// call's argument orders its own sides, not the other arguments); a called function's own
// draws come after its arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Token {
    std::string text;
    int line;
};

bool is_ident_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_identifier(const std::string& s) {
    return !s.empty() && is_ident_char(s[0]) && !(s[0] >= '0' && s[0] <= '9');
}

// The tokens of a source file: identifiers and numbers, the two-character operators that
// matter here (&&, ||, ::, ->) and single characters; comments, literals and preprocessor
// lines dropped.
std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    bool line_start = true;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            line_start = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#' && line_start) {  // a preprocessor line, with its continuations
            while (i < s.size() && !(s[i] == '\n' && s[i - 1] != '\\')) ++i;
            continue;
        }
        line_start = false;
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? s.size() : end + 2;
            for (; i < stop; ++i)
                if (s[i] == '\n') ++line;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            out.push_back({"\"\"", line});
            i = j + 1;
            continue;
        }
        if (is_ident_char(c)) {
            std::size_t j = i;
            while (j < s.size() && (is_ident_char(s[j]) || s[j] == '.' || s[j] == '\'')) ++j;
            out.push_back({s.substr(i, j - i), line});
            i = j;
            continue;
        }
        for (const char* two : {"&&", "||", "::", "->"}) {
            if (s.compare(i, 2, two) == 0) {
                out.push_back({two, line});
                i += 2;
                goto next;
            }
        }
        out.push_back({std::string(1, c), line});
        ++i;
    next:;
    }
    return out;
}

// The index of the bracket that closes the one at open, or the end.
std::size_t closing(const std::vector<Token>& t, std::size_t open, std::size_t end) {
    const std::string o = t[open].text;
    const std::string c = o == "(" ? ")" : o == "[" ? "]" : "}";
    int depth = 0;
    for (std::size_t i = open; i < end; ++i) {
        if (t[i].text == o) ++depth;
        if (t[i].text == c && --depth == 0) return i;
    }
    return end;
}

struct SourceFile {
    std::string path;
    std::vector<Token> tokens;
};

// Every function or named lambda body: the name and the identifiers it calls.
void collect_bodies(const SourceFile& f, std::map<std::string, std::set<std::string>>& calls) {
    const std::vector<Token>& t = f.tokens;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].text != "{" || i == 0) continue;
        std::size_t k = i - 1;
        while (k > 0 && (t[k].text == "const" || t[k].text == "noexcept" || t[k].text == "override" ||
                         t[k].text == "mutable"))
            --k;
        if (t[k].text != ")") continue;
        int depth = 0;
        std::size_t open = k;
        for (;; --open) {
            if (t[open].text == ")") ++depth;
            if (t[open].text == "(" && --depth == 0) break;
            if (open == 0) break;
        }
        if (open == 0) continue;
        std::string name = t[open - 1].text;
        if (name == "]" && open >= 2) {  // a lambda: the name it is given, if any
            std::size_t b = open - 1;
            while (b > 0 && t[b].text != "[") --b;
            if (b >= 2 && t[b - 1].text == "=" && is_identifier(t[b - 2].text)) name = t[b - 2].text;
        }
        if (!is_identifier(name) || name == "if" || name == "while" || name == "for" || name == "switch" ||
            name == "catch")
            continue;
        const std::size_t end = closing(t, i, t.size());
        std::set<std::string>& called = calls[name];
        for (std::size_t j = i + 1; j + 1 < end; ++j)
            if (is_identifier(t[j].text) && t[j + 1].text == "(") called.insert(t[j].text);
    }
}

class DrawOrderScan {
  public:
    DrawOrderScan(const std::set<std::string>& drawers, const SourceFile& f,
                  std::vector<std::string>& findings)
        : drawers_(drawers), f_(f), t_(f.tokens), findings_(findings) {}

    void run() { scan(0, t_.size(), true); }

  private:
    // Scans [b, e); commas order their sides when commas_sequenced (declarations, statement
    // level), and do not between the arguments of a call. Returns whether the range draws.
    // &&, || and ?: order the draws on their two sides only: an argument that holds one draws
    // as a whole, unordered against the call's other arguments.
    bool scan(std::size_t b, std::size_t e, bool commas_sequenced) {
        bool any = false;
        int drawing_parts = 0;   // parts of the current unordered stretch that draw
        bool arg_draws = false;  // the current argument draws (between the commas of a call)
        int drawing_args = 0;    // arguments of the call so far that draw
        auto part = [&](bool draws, int line) {
            if (!draws) return;
            any = true;
            arg_draws = true;
            if (++drawing_parts == 2) report(line);
        };
        auto end_argument = [&](int line) {
            if (arg_draws && ++drawing_args == 2) report(line);
            arg_draws = false;
            drawing_parts = 0;
        };
        for (std::size_t i = b; i < e; ++i) {
            const std::string& s = t_[i].text;
            if (s == "," && !commas_sequenced) {
                end_argument(t_[i].line);
                continue;
            }
            if (s == ";" || s == ",") {
                drawing_parts = 0;
                arg_draws = false;
                drawing_args = 0;
                continue;
            }
            if (s == "&&" || s == "||" || s == "?" || s == ":") {
                drawing_parts = 0;
                continue;
            }
            if (s == "{" || s == "}") {
                // A block or a lambda body inside an expression runs on its own.
                if (s == "{") {
                    const std::size_t c = closing(t_, i, e);
                    scan(i + 1, c, true);
                    i = c;
                }
                drawing_parts = 0;
                continue;
            }
            if ((s == "if" || s == "while" || s == "for" || s == "switch") && i + 1 < e &&
                t_[i + 1].text == "(") {
                const std::size_t c = closing(t_, i + 1, e);
                scan(i + 2, c, true);
                i = c;
                drawing_parts = 0;
                continue;
            }
            if (s == "(" || s == "[") {
                const bool call = s == "(" && i > b && is_identifier(t_[i - 1].text);
                const std::size_t c = closing(t_, i, e);
                bool draws = scan(i + 1, c, false);
                if (call && drawers_.count(t_[i - 1].text) != 0) draws = true;
                part(draws, t_[i].line);
                i = c;
            }
        }
        if (!commas_sequenced && b < e) end_argument(t_[e - 1].line);
        return any;
    }

    void report(int line) {
        std::ostringstream out;
        out << f_.path << ":" << line;
        findings_.push_back(out.str());
    }

    const std::set<std::string>& drawers_;
    const SourceFile& f_;
    const std::vector<Token>& t_;
    std::vector<std::string>& findings_;
};

std::vector<SourceFile> read_sources(const fs::path& main_dir) {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(main_dir)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        const std::string rel = fs::relative(p, main_dir).generic_string();
        if (rel.rfind("kit/", 0) == 0) continue;
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({"main/" + rel, tokenize(text.str())});
    }
    return files;
}

std::set<std::string> find_drawers(const std::vector<SourceFile>& files) {
    std::map<std::string, std::set<std::string>> calls;
    for (const SourceFile& f : files) collect_bodies(f, calls);
    std::set<std::string> drawers = {"GetRand"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, called] : calls) {
            if (drawers.count(name) != 0) continue;
            for (const std::string& c : called) {
                if (drawers.count(c) != 0) {
                    drawers.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    return drawers;
}

std::vector<std::string> scan_text(const std::string& text, const std::set<std::string>& drawers) {
    SourceFile f{"snippet", tokenize(text)};
    std::vector<std::string> findings;
    DrawOrderScan(drawers, f, findings).run();
    return findings;
}

TEST(RandomDrawOrder, TheScanTellsOrderedFromUnorderedDraws) {
    const std::set<std::string> drawers = {"GetRand", "roll"};
    struct Case {
        const char* code;
        std::size_t findings;
    };
    const Case cases[] = {
        {"int a = GetRand(3) * 10 + GetRand(4);", 1},
        {"f(GetRand(1), GetRand(2));", 1},
        {"x = (GetRand(5) + 1) * roll(2);", 1},
        {"v[GetRand(3)] += GetRand(2);", 1},
        {"int a = GetRand(3);\nint b = GetRand(4);", 0},
        {"int a = GetRand(3), b = GetRand(4);", 0},
        {"if (GetRand(2) == 0 && GetRand(3) == 1) x = GetRand(9);", 0},
        {"y = c ? GetRand(1) : GetRand(2);", 0},
        {"roll(GetRand(4));", 0},  // the callee draws after its argument
        {"for (int i = GetRand(3); i < GetRand(9); ++i) g(i);", 0},
        {"h(\"GetRand(1) GetRand(2)\"); // GetRand(3) + GetRand(4)", 0},
        {"sort(a, b, [](int x) { return GetRand(x) + 1; });", 0},
        // A conditional, && or || orders its own sides, not the call's other arguments.
        {"f(1, GetRand(30), c ? 200 + GetRand(100) : 50 + GetRand(100), 240);", 1},
        {"f(GetRand(6), k % 2 == 1 ? w / 3 : w, GetRand(100));", 1},
        {"g(GetRand(1) && x, GetRand(2));", 1},
        {"z = (c ? 1 : GetRand(2)) + GetRand(3);", 1},
        {"f(c ? GetRand(1) : GetRand(2), 5);", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(scan_text(c.code, drawers).size(), c.findings) << c.code;
}

TEST(RandomDrawOrder, NoExpressionOfTheGameLeavesTwoDrawsUnordered) {
    const fs::path main_dir = fs::path(VELLMORA_SOURCE_DIR) / "main";
    ASSERT_TRUE(fs::is_directory(main_dir)) << main_dir;
    const std::vector<SourceFile> files = read_sources(main_dir);
    const std::set<std::string> drawers = find_drawers(files);
    // The scan finds the kit's draw behind the game's own helpers.
    for (const char* helper : {"R", "r10", "generate_dungeon_floor"})
        EXPECT_EQ(drawers.count(helper), 1u) << helper;
    std::vector<std::string> findings;
    for (const SourceFile& f : files) DrawOrderScan(drawers, f, findings).run();
    std::string list;
    for (const std::string& s : findings) list += "\n  " + s;
    EXPECT_TRUE(findings.empty()) << "expressions with two draws in an order C++ leaves open:" << list;
}

}  // namespace
