// Writes a large language file for the extraction and merge benchmark:
// a section line every 1,000 lines, some comment, empty-text and number lines,
// the rest keys with texts of 20 to 60 characters, some of them not ASCII.
// Usage: zovanta-bench-langfile OUTPUT [LINES]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A fixed pseudo-random sequence, so that every run measures the same file.
std::uint32_t nextRandom()
{
    static std::uint32_t state = 20261213;
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

const char* const kWords[] = {"open", "the", "file", "cannot", "be", "saved", "please", "try", "again",
                              "select", "folder", "for", "installation", "setup", "will", "now", "close",
                              "all", "programs", "before", "continuing", "%1", "of", "%2", "&Next", "Cancel"};
const char* const kForeignWords[] = {"Größe", "café", "Ωμέγα", "Привет", "日本語", "niño", "œuvre"};

// Counts characters, not bytes, so that non-ASCII words take their fair share.
std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::string makeText()
{
    const std::size_t length = 20 + nextRandom() % 41;
    const bool foreign = nextRandom() % 10 == 0;
    std::string text;
    while (characterCount(text) < length) {
        if (!text.empty())
            text += ' ';
        text += foreign && nextRandom() % 3 == 0 ? kForeignWords[nextRandom() % std::size(kForeignWords)]
                                                 : kWords[nextRandom() % std::size(kWords)];
    }
    return text;
}

void writeLine(std::FILE* out, long index)
{
    if (index % 1000 == 0) {
        std::fprintf(out, "[Section%ld]\r\n", index / 1000);
        return;
    }
    const unsigned kind = nextRandom() % 100;
    if (kind < 3)
        std::fprintf(out, "; note on the entries after line %ld\r\n", index);
    else if (kind < 5)
        std::fprintf(out, "Empty%ld=\r\n", index);
    else if (kind < 6)
        std::fprintf(out, "Count%ld=%u\r\n", index, nextRandom() % 10000);
    else if (kind < 7)
        std::fprintf(out, "Mask%ld=$%X\r\n", index, nextRandom() % 65536);
    else if (kind < 8)
        std::fprintf(out, "Ratio%ld=%u.%u\r\n", index, nextRandom() % 100, nextRandom() % 100);
    else
        std::fprintf(out, "Key%ld=%s\r\n", index, makeText().c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("Usage: zovanta-bench-langfile OUTPUT [LINES]\n", stderr);
        return 2;
    }
    const long lines = argc > 2 ? std::atol(argv[2]) : 1000000;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (long i = 0; i < lines; ++i)
        writeLine(out, i);
    return std::fclose(out) == 0 ? 0 : 1;
}
