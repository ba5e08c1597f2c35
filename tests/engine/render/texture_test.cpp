/*
 * Tests decoding PNG files into textures and the errors logged when that fails. PngWriter
 * assembles the bytes of a picture, the fixture writes them into a temporary content folder, and
 * Texture2D reads them back from there. Tables of cases cover the colour types, a palette with
 * transparency, 16-bit samples and broken files. Rows are listed from the top in the tables, while
 * a texture keeps its bottom row first, so results are turned over before they are compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/temp_content_folder.hpp"
#include "engine/render/texture_2d.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

// PNG files written by hand, with stored (uncompressed) deflate blocks, so
// that what the reader decodes does not come from its own library.
class PngWriter {
public:
    // Rows are raw sample bytes, and nothing here checks that their number or length agrees with
    // width, height, colour type and depth. Extra chunks must already be framed by Chunk; they go
    // between IHDR and IDAT, where PNG requires PLTE and tRNS to be.
    static std::string File(uint32_t width, uint32_t height, uint8_t colorType, uint8_t depth,
                            const std::vector<std::vector<uint8_t>>& rows,
                            const std::string& extraChunks = {}) {
        std::string header;
        Put32(header, width);
        Put32(header, height);
        // The three zeros are the compression method, the filter method and no interlacing, which
        // completes the 13 bytes of an IHDR.
        header += {static_cast<char>(depth), static_cast<char>(colorType), 0, 0, 0};
        std::string raw;
        for (const auto& row : rows) {
            raw += '\0';  // no filter
            raw.append(row.begin(), row.end());
        }
        return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + extraChunks +
               Chunk("IDAT", Zlib(raw)) + Chunk("IEND", "");
    }

    // The length counts the data alone, while the checksum covers type and data. A chunk is
    // therefore 12 bytes longer than its data, and an empty IEND takes exactly 12.
    static std::string Chunk(const std::string& type, const std::string& data) {
        std::string out;
        Put32(out, static_cast<uint32_t>(data.size()));
        out += type + data;
        Put32(out, Crc(type + data));
        return out;
    }

private:
    // PNG integers are big-endian, so the highest byte goes first: 258 becomes 0, 0, 1, 2.
    static void Put32(std::string& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    }

    // The CRC-32 that PNG prescribes, worked out bit by bit without a table. Subtracting the low
    // bit from zero gives a mask of all ones or all zeros, so the polynomial is applied just when
    // that bit is set.
    static uint32_t Crc(const std::string& bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (char c : bytes) {
            crc ^= static_cast<uint8_t>(c);
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    }

    // Wraps the bytes in a zlib stream: two header bytes, stored blocks, then the Adler-32 of the
    // uncompressed data. The loop tests its condition at the end, so empty input still yields the
    // one final block a valid stream needs.
    static std::string Zlib(const std::string& raw) {
        std::string out = "\x78\x01";
        std::size_t at = 0;
        do {
            // A stored block keeps its length in 16 bits, so longer input is split: 70000 bytes
            // become blocks of 65535 and 4465, with the last flag on the second.
            const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
            const bool last = at + length == raw.size();
            out += static_cast<char>(last ? 1 : 0);
            // Length and its complement are little-endian here, unlike the big-endian numbers of
            // the PNG chunks around them.
            out += static_cast<char>(length & 0xFF);
            out += static_cast<char>(length >> 8);
            out += static_cast<char>(~length & 0xFF);
            out += static_cast<char>((~length >> 8) & 0xFF);
            out.append(raw, at, length);
            at += length;
        } while (at < raw.size());
        // Adler-32 starts its first sum at 1 and its second at 0. A single byte of 5 gives 6 for
        // both, stored as 0x00060006.
        uint32_t a = 1;
        uint32_t b = 0;
        for (char c : raw) {
            a = (a + static_cast<uint8_t>(c)) % 65521;
            b = (b + a) % 65521;
        }
        Put32(out, (b << 16) | a);
        return out;
    }
};

class TextureTest : public testing_support::EngineTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        std::filesystem::path path = files.Folder() / name;
        TempContentFolder::Write(path, bytes);
        return path;
    }

    TempContentFolder files;
};

struct DecodeCase {
    std::string label;
    uint8_t colorType;
    uint8_t depth;
    // From the top, as the file stores them.
    std::vector<std::vector<uint8_t>> rows;
    // Complete chunks, as PngWriter::Chunk returns them; empty where the colour type needs none.
    std::string extraChunks;
    // From the top too: upper left, upper right, lower left, lower right.
    std::vector<Color32> pixels;
};

// A texture holds its bottom row first; shown here from the top, as the file was.
std::vector<Color32> FromTheTop(const Texture2D& texture) {
    std::vector<Color32> out;
    // Walks the rows backwards but each row forwards: a 2x2 texture is read at indices 2, 3, 0, 1.
    for (int y = texture.height - 1; y >= 0; --y)
        for (int x = 0; x < texture.width; ++x)
            out.push_back(texture.pixels[static_cast<std::size_t>(y) *
                                             static_cast<std::size_t>(texture.width) +
                                         static_cast<std::size_t>(x)]);
    return out;
}

TEST_F(TextureTest, PngsOfEveryColourTypeReadAsRgbaRowsFromTheBottom) {
    // Formats without alpha must come out with 255. In the palette case tRNS holds one byte, so
    // entry 0 becomes transparent and entry 1 stays opaque; its strings are given explicit lengths
    // because they contain zero bytes. In the 16-bit case each channel takes two bytes, so two
    // pixels fill 16.
    const DecodeCase cases[] = {
        {"rgba",
         6,
         8,
         {{255, 0, 0, 255, 0, 255, 0, 128}, {0, 0, 255, 0, 10, 20, 30, 40}},
         "",
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}}},
        {"rgb",
         2,
         8,
         {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
         "",
         {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}},
        {"grey",
         0,
         8,
         {{0, 255}, {17, 200}},
         "",
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {17, 17, 17, 255}, {200, 200, 200, 255}}},
        {"grey and alpha",
         4,
         8,
         {{50, 0, 60, 255}, {70, 128, 80, 1}},
         "",
         {{50, 50, 50, 0}, {60, 60, 60, 255}, {70, 70, 70, 128}, {80, 80, 80, 1}}},
        {"palette with transparency",
         3,
         8,
         {{0, 1}, {1, 0}},
         PngWriter::Chunk("PLTE", std::string("\xff\x80\x00\x00\x40\xff", 6)) +
             PngWriter::Chunk("tRNS", std::string("\x00", 1)),
         {{255, 128, 0, 0}, {0, 64, 255, 255}, {0, 64, 255, 255}, {255, 128, 0, 0}}},
        {"16 bits",
         6,
         16,
         {{255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}},
         "",
         {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {255, 255, 255, 255}}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = Write(c.label + ".png",
                                PngWriter::File(2, 2, c.colorType, c.depth, c.rows, c.extraChunks));
        const std::unique_ptr<Texture2D> texture = Texture2D::LoadFile(path, c.label);
        // The last logged error is added to a failure, as it says why the decoder gave up.
        ASSERT_NE(texture, nullptr)
            << (log.Messages(LogLevel::Error).empty() ? "" : log.Messages(LogLevel::Error).back());
        EXPECT_EQ(texture->name, c.label);
        EXPECT_EQ(texture->width, 2);
        EXPECT_EQ(texture->height, 2);
        EXPECT_EQ(FromTheTop(*texture), c.pixels);
        // The first pixel held is the picture's lower left.
        EXPECT_EQ(texture->pixels.at(0), c.pixels.at(2));
    }
}

TEST_F(TextureTest, TexturesLoadFromTheContentFolderOnly) {
    Write("pictures/tile.png", PngWriter::File(1, 1, 6, 8, {{9, 8, 7, 6}}));
    const std::unique_ptr<Texture2D> tile = Texture2D::Load("pictures/tile.png", "Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->pixels.at(0), Color32(9, 8, 7, 6));
    // The file does exist outside the folder, so the null below comes from refusing the path and
    // not from a missing file.
    TempContentFolder::Write(files.Outside() / "outside.png",
                             PngWriter::File(1, 1, 6, 8, {{1, 1, 1, 1}}));
    EXPECT_EQ(Texture2D::Load("../outside.png", "Outside"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "Content path \"../outside.png\" refused: it climbs out of the content folder"});
}

struct BrokenCase {
    std::string label;
    std::string bytes;
    // After "Texture "<label>" not loaded: <file>: "; empty where the reason is libpng's own.
    std::string reason;
};

TEST_F(TextureTest, ABrokenPngIsLoggedAndLoadsNothing) {
    const std::string good = PngWriter::File(2, 1, 6, 8, {{1, 2, 3, 4, 5, 6, 7, 8}});
    std::string badCrc = good;
    // Offset 29 is the first CRC byte: 8 of signature, 4 of length, 4 of type and 13 of header
    // data come before it.
    badCrc[29] = static_cast<char>(badCrc[29] ^ 0x55);  // inside the IHDR's CRC
    std::string huge;
    {
        std::string header;
        // 0x4E20 is 20000, for both width and height, followed by depth 8 and colour type 6. The
        // chunk's checksum is correct, so the size is what gets reported; no rows for such a
        // picture need to be made.
        for (uint8_t b : {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 6, 0, 0, 0})
            header += static_cast<char>(b);
        huge = "\x89PNG\r\n\x1a\n" + PngWriter::Chunk("IHDR", header) +
               PngWriter::Chunk("IDAT", "\x78\x01") + PngWriter::Chunk("IEND", "");
    }
    // Cutting 20 bytes removes the 12 of IEND and the last 8 of IDAT, which are the Adler-32 and
    // the chunk's CRC.
    const BrokenCase cases[] = {
        {"not a picture", "just some text", ""},
        {"cut short", good.substr(0, good.size() - 20), ""},
        {"bad checksum", badCrc, ""},
        {"too large", huge, "its size 20000x20000 is outside 1..16384"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case must log exactly one error, so those of the case before have to go first.
        log.Clear();
        const auto path = Write(c.label + ".png", c.bytes);
        EXPECT_EQ(Texture2D::LoadFile(path, c.label), nullptr);
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        const std::string prefix =
            "Texture \"" + c.label + "\" not loaded: " + path.string() + ": ";
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test. It is an ASSERT because the substr below relies on the prefix being there.
        ASSERT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
        if (!c.reason.empty()) {
            EXPECT_EQ(errors[0].substr(prefix.size()), c.reason);
        }
        // Where the wording is libpng's, it is enough that some reason follows the prefix.
        EXPECT_GT(errors[0].size(), prefix.size());
    }
    log.Clear();
    const auto missing = files.Folder() / "missing.png";
    EXPECT_EQ(Texture2D::LoadFile(missing, "Missing"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{"Texture \"Missing\" not loaded: " + missing.string() +
                                       ": cannot be opened"});
}

}  // namespace
}  // namespace engine
