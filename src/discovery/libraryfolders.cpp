// Steam's libraryfolders.vdf: nested blocks of quoted keys and values. Newer files give each
// library a block with a "path" key; older ones map a number straight to the path.
#include "discovery/gamefinder.h"

#include <cctype>
#include <optional>

namespace lw {

namespace {

struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string text;
};

// A quoted string with the backslash escapes Steam writes (\\ and \").
std::string ReadQuoted(const std::string& input, size_t& at)
{
    std::string text;
    for (++at; at < input.size() && input[at] != '"'; ++at) {
        if (input[at] == '\\' && at + 1 < input.size())
            ++at;
        text += input[at];
    }
    ++at;
    return text;
}

std::vector<Token> Tokenize(const std::string& input)
{
    std::vector<Token> tokens;
    for (size_t at = 0; at < input.size();) {
        const char c = input[at];
        if (c == '"')
            tokens.push_back({Token::Text, ReadQuoted(input, at)});
        else if (c == '{' || c == '}')
            tokens.push_back({c == '{' ? Token::Open : Token::Close, {}}), ++at;
        else
            ++at;
    }
    return tokens;
}

bool IsNumber(const std::string& text)
{
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (!std::isdigit(c))
            return false;
    return true;
}

// Steam writes its files in UTF-8, also on Windows.
std::filesystem::path Utf8Path(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::vector<std::filesystem::path> ParseLibraryFolders(const std::string& vdfText)
{
    const std::vector<Token> tokens = Tokenize(vdfText);
    std::vector<std::filesystem::path> libraries;
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind != Token::Text) {
            depth += token.kind == Token::Open ? 1 : -1;
            continue;
        }
        const bool valueFollows = i + 1 < tokens.size() && tokens[i + 1].kind == Token::Text;
        if (!valueFollows)
            continue;
        const bool newForm = depth == 2 && token.text == "path";
        const bool oldForm = depth == 1 && IsNumber(token.text);
        if ((newForm || oldForm) && !tokens[i + 1].text.empty())
            libraries.push_back(Utf8Path(tokens[i + 1].text));
        ++i;
    }
    return libraries;
}

}  // namespace lw
