// The Raw.dat that the build writes into the program's folder, read back against its source.
#include "engine/scan/SignatureTable.h"
#include "tests/engine/signatures/SignatureTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Returns a copy with each byte uppercased. Each char goes through unsigned char first, so bytes
// above 0x7F never reach toupper as negative values, which would be undefined.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class GeneratedTable : public ::testing::Test {
protected:
    // Runs once for the suite and reads the built file two ways: as raw bytes and as a parsed
    // table. It also reads the source rows. Every test shares these three objects, which stay null
    // until this runs.
    static void SetUpTestSuite()
    {
        s_bytes = new Bytes(ReadFileBytes(MORVICK_RAW_DAT));
        s_rows = new std::vector<SourceRow>(ReadSourceRows(MORVICK_SIGNATURE_SOURCE));
        // The loader takes a UTF-16 path, so the narrow path is converted through
        // filesystem::path.
        s_table = new SignatureTable(LoadSignatureTableFile(std::filesystem::path(MORVICK_RAW_DAT).u16string()));
    }
    static void TearDownTestSuite()
    {
        delete s_bytes;
        delete s_rows;
        delete s_table;
    }

    static Bytes* s_bytes;
    static std::vector<SourceRow>* s_rows;
    static SignatureTable* s_table;
};

Bytes* GeneratedTable::s_bytes;
std::vector<SourceRow>* GeneratedTable::s_rows;
SignatureTable* GeneratedTable::s_table;

}  // namespace

TEST_F(GeneratedTable, EverySourceRowComesBackExactly)
{
    ASSERT_FALSE(s_rows->empty());
    // Checking the status first keeps the field checks below from running over a table that failed
    // to load or loaded only in part.
    ASSERT_EQ(s_table->status, SignatureTableStatus::kWhole);
    ASSERT_EQ(s_table->records.size(), s_rows->size());
    for (size_t i = 0; i < s_rows->size(); ++i) {
        const SourceRow& row = (*s_rows)[i];
        const SignatureRecord& record = s_table->records[i];
        SCOPED_TRACE(row.extension + " " + row.signatureHex);
        // A record's number is its index, counted from zero in source order.
        EXPECT_EQ(record.number, i);
        EXPECT_EQ(record.category, row.category);
        EXPECT_EQ(record.extension, row.extension);
        EXPECT_EQ(record.description, row.description);
        // Both signature fields are compared after uppercasing the source, so the source may write
        // its hex in either case.
        EXPECT_EQ(record.signatureHex, Upper(row.signatureHex));
        // The length text is the byte count: "FFD8FF" has six hex digits, so it reads "3".
        EXPECT_EQ(record.lengthText, std::to_string(row.signatureHex.size() / 2));
        EXPECT_EQ(record.secondValueHex, Upper(row.secondValueHex));
    }
}

TEST_F(GeneratedTable, OneRecordHasTheHandWrittenLayout)
{
    // The JPEG record: the word counts the bytes after it.
    const Bytes jpeg = {
        0x1E,
        0x00,
        '4',
        0x04,
        0x00,
        '.',
        'j',
        'p',
        'g',
        0x0A,
        0x00,
        'J',
        'P',
        'E',
        'G',
        ' ',
        'I',
        'm',
        'a',
        'g',
        'e',
        0x01,
        0x00,
        '3',
        0x03,
        0x00,
        0xFF,
        0xD8,
        0xFF,
        0x01,
        0x00,
        0x00,
    };
    // The leading little-endian word 0x1E = 30 counts the bytes after it. They are the folder char
    // (1), ".jpg" with its word (2+4), "JPEG Image" with its word (2+10), then three more
    // word-prefixed fields (3+5+3). That makes 30, and 32 in all with the word.
    ASSERT_EQ(jpeg.size(), 2u + 0x1E);
    // The record is searched for anywhere in the file, so its offset does not matter.
    EXPECT_NE(std::search(s_bytes->begin(), s_bytes->end(), jpeg.begin(), jpeg.end()), s_bytes->end());
}

TEST_F(GeneratedTable, HoldsTheCommonTypesInTheirFolders)
{
    const std::map<std::string, char> expected = {
        {".jpg", '4'},
        {".png", '4'},
        {".gif", '4'},
        {".bmp", '4'},
        {".tif", '4'},
        {".psd", '4'},
        {".pdf", '1'},
        {".docx", '1'},
        {".doc", '1'},
        {".xls", '1'},
        {".ppt", '1'},
        {".rtf", '1'},
        {".zip", '0'},
        {".rar", '0'},
        {".7z", '0'},
        {".gz", '0'},
        {".cab", '0'},
        {".mp3", '5'},
        {".wav", '5'},
        {".mid", '5'},
        {".avi", '6'},
        {".mp4", '6'},
        {".mov", '6'},
        {".cpi", '6'},
        {".mpl", '6'},
        {".bdm", '6'},
        {".exe", '9'},
        {".dll", '9'},
        {".html", '7'},
        {".xml", '7'},
        {".mdb", '2'},
        {".dbf", '2'},
    };
    // The map collects every folder each extension appears in. operator[] in the loop below gives
    // an empty set for a missing extension, so that extension fails too, as does one found in two
    // folders.
    std::map<std::string, std::set<char>> found;
    for (const SignatureRecord& record : s_table->records)
        found[record.extension].insert(record.category);
    for (const auto& [extension, category] : expected) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(found[extension], std::set<char>{category});
    }
}

TEST_F(GeneratedTable, EverySignatureFitsTheComparedBytes)
{
    for (const SignatureRecord& record : s_table->records) {
        SCOPED_TRACE(record.extension);
        // There are two hex digits per byte. The lower bound rejects an empty signature, which
        // would match every sector.
        const size_t bytes = record.signatureHex.size() / 2;
        EXPECT_GE(bytes, 1u);
        EXPECT_LE(bytes, 15u);
        EXPECT_EQ(record.lengthText, std::to_string(bytes));
    }
}

// With every type ticked, File Trace takes the first signature that matches in the dialog's order:
// folders as they first appear, extensions within a folder as they first appear. No signature may be
// hidden behind a shorter one of another type, except where the types cannot be told apart by their
// first bytes.
TEST_F(GeneratedTable, NoTypeIsHiddenBehindAShorterSignatureOfAnother)
{
    // This builds the dialog's order. Folders and extensions are kept in first-seen order, then
    // every record of each extension follows in table order. For example, records jpg(4), zip(0),
    // png(4) give jpg, png, zip.
    std::vector<char> folders;
    std::map<char, std::vector<std::string>> extensions;
    for (const SignatureRecord& r : s_table->records) {
        if (std::find(folders.begin(), folders.end(), r.category) == folders.end())
            folders.push_back(r.category);
        std::vector<std::string>& list = extensions[r.category];
        if (std::find(list.begin(), list.end(), r.extension) == list.end())
            list.push_back(r.extension);
    }
    std::vector<const SignatureRecord*> order;
    for (char folder : folders)
        for (const std::string& extension : extensions[folder])
            for (const SignatureRecord& r : s_table->records)
                if (r.category == folder && r.extension == extension)
                    order.push_back(&r);

    // Types that share their first bytes: compound documents (told apart later by their
    // application name), RIFF files, programs.
    const std::map<std::string, int> alike = {
        {".doc", 1},
        {".xls", 1},
        {".ppt", 1},
        {".pub", 1},
        {".wav", 2},
        {".avi", 2},
        {".exe", 3},
        {".dll", 3},
    };
    // Two extensions count as alike only if both are listed with the same group number. Unlisted
    // extensions are never alike.
    auto sameGroup = [&](const std::string& a, const std::string& b) {
        return alike.count(a) && alike.count(b) && alike.at(a) == alike.at(b);
    };
    for (size_t later = 0; later < order.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            const SignatureRecord& a = *order[earlier];
            const SignatureRecord& b = *order[later];
            // Signatures of the same type may share a prefix, since either one yields that type.
            if (a.extension == b.extension || sameGroup(a.extension, b.extension))
                continue;
            // compare is zero only when the earlier signature is a prefix of the later one, or
            // equal to it. For example, earlier "504B0304" and later "504B030414000600" fail. A
            // later signature shorter than the earlier one never fails.
            EXPECT_NE(b.signatureHex.compare(0, a.signatureHex.size(), a.signatureHex), 0)
                << b.extension << " " << b.signatureHex << " is hidden behind " << a.extension << " " << a.signatureHex;
        }
    }
}
