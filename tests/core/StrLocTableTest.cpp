/*
 * Tests a table that maps UTF-16 keys to values. It covers parsing key=value text from files,
 * plain or scrambled and replacing or merging, along with sorted storage and lookup, number
 * conversion both ways, writing text back, and the loaders that find a table or config file on
 * disk. The fixture gives each test a fresh temporary directory as the working directory and a
 * heap table that is released at teardown. ReadFile encodes text to bytes, writes the file,
 * reopens it and hands it to ReadText. Contents flattens the table in index order so whole tables
 * compare at once.
 */
#include "core/StrLocTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "core/GData.h"
#include "platform/Utf16.h"

using namespace GE20;

namespace
{

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// Collects pairs by index from 0 to GetCount()-1, so every expected vector must list its keys in
// the table's sorted order, not in file order.
Entries Contents(const CStrLocTable& table)
{
    Entries entries;
    for (int i = 0; i < table.GetCount(); ++i)
        entries.emplace_back(table.GetKeyAt(i), table.GetValueAt(i));
    return entries;
}

std::string Printable(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
    {
        if (c == u'\n')
            out += "\\n";
        else if (c == u'\r')
            out += "\\r";
        else if (c < 0x20 || c > 0x7E)
            out += "\\u" + std::to_string(c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

class StrLocTableTest : public ::testing::Test
{
protected:
    // m_dir is declared before m_cwd, so the directory exists before it becomes current. Bare
    // names such as "t.loc" opened by the tests then resolve inside it.
    StrLocTableTest() : m_cwd(m_dir.Path()) {}
    // The table is freed through Release rather than delete, the same way the tests free the
    // second tables they create.
    ~StrLocTableTest() override { m_table->Release(); }

    // Reads the text through a file, as the engine does.
    bool ReadFile(const std::u16string& text, bool scramble = false, bool merge = false)
    {
        std::string bytes;
        for (char16_t unit : text)
        {
            // Each unit is written low byte first, so the file is little-endian UTF-16 with no
            // byte-order mark unless the text itself starts with U+FEFF.
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        // Scrambling covers the whole encoded buffer, and ReadText gets the same flag so it can
        // undo it before scanning.
        if (scramble)
            GEData_Scramble(bytes.data(), static_cast<int>(bytes.size()));
        m_dir.Write("t.loc", bytes);
        CGFile file;
        EXPECT_TRUE(file.Open(u"t.loc", GENERIC_READ));
        // Without merge, ReadText empties the table first; with merge, existing entries stay and
        // later values replace them.
        return m_table->ReadText(file, scramble, merge);
    }

    TempDir m_dir;
    ScopedCurrentDir m_cwd;
    CStrLocTable* m_table = new CStrLocTable;
};

} // namespace

TEST_F(StrLocTableTest, ScanRules)
{
    // At 1030 units this key is too long to keep whole; the case that uses it expects only its
    // last 1023 units.
    const std::u16string longKey(1030, u'k');
    struct Case
    {
        std::u16string text;
        Entries expected;
    };
    // Every case reads into the same table without merge, so each expectation is the whole table
    // after that one file. In the last case, the 1024 v's plus "\n" and "b" make 1026 units of
    // pending key text; keeping the last 1023 leaves 1021 v's, the newline and "b".
    const Case cases[] = {
        {u"a=1\nb=2", {{u"a", u"1"}, {u"b", u"2"}}},
        {u"a=1\r\nb=2\r\n", {{u"a", u"1"}, {u"b", u"2"}}},
        {u"b=2\na=1\n", {{u"a", u"1"}, {u"b", u"2"}}}, // kept in key order
        {u"key =x", {{u"key ", u"x"}}},                // blanks before "=" belong to the key
        {u"key= x\t", {{u"key", u" x\t"}}},            // blanks after it to the value
        {u"k=v=w", {{u"k", u"v=w"}}},                  // the first "=" separates
        {u"k=\nb=2", {{u"b", u"2"}}},                  // an empty value stores nothing
        {u"k=\r\nb=2", {{u"b", u"2"}}},
        {u"a=1\na=2", {{u"a", u"2"}}},                              // a later line wins
        {u" \t\r\n  k=v\n\n", {{u"k", u"v"}}},                      // leading blanks skipped
        {u"junk\nk=v", {{u"junk\nk", u"v"}}},                       // a line without "=" lends its text
        {u"=x\nk=v", {{u"x\nk", u"v"}}},                            // so does a line beginning with "="
        {u"k=v\r\r\n", {{u"k", u"v\r"}}},                           // only the CR before LF is dropped
        {u"\uFEFFk=v\n", {{u"k", u"v"}}},                           // a leading byte-order mark is skipped
        {u"a\u00e9\u0416=\u20ac", {{u"a\u00e9\u0416", u"\u20ac"}}}, // any UTF-16 text
        {u"no separator at all", {}},
        {u"\n\n\n", {}},
        {u"=", {}},
        // An overlong key keeps only its last 1023 units (the scan moves on one unit at a time).
        {longKey + u"=v\nb=2", {{u"b", u"2"}, {longKey.substr(longKey.size() - 1023), u"v"}}},
        {u"a=" + std::u16string(1023, u'v') + u"\nb=2", {{u"a", std::u16string(1023, u'v')}, {u"b", u"2"}}},
        {u"a=" + std::u16string(1023, u'v') + u"\r\nb=2", {{u"a", std::u16string(1023, u'v')}, {u"b", u"2"}}},
        // An overlong value stores nothing; its text then lends itself to the next key.
        {u"a=" + std::u16string(1024, u'v') + u"\nb=2", {{std::u16string(1021, u'v') + u"\nb", u"2"}}},
    };
    for (const Case& c : cases)
    {
        // A read that succeeds is required before comparing, and the escaped input names the
        // failing case.
        ASSERT_TRUE(ReadFile(c.text)) << Printable(c.text);
        EXPECT_EQ(Contents(*m_table), c.expected) << Printable(c.text);
    }
}

TEST_F(StrLocTableTest, ReadEmptiesOrMerges)
{
    ASSERT_TRUE(ReadFile(u"a=1\nb=2\n"));
    // Worked merge: "a" and "b" come from the first file. The second file sets b to 3 and then to
    // 5, and adds c=4, giving a=1, b=5, c=4.
    ASSERT_TRUE(ReadFile(u"b=3\nc=4\nb=5\n", false, true)); // merged: later values win
    EXPECT_EQ(Contents(*m_table), (Entries{{u"a", u"1"}, {u"b", u"5"}, {u"c", u"4"}}));
    ASSERT_TRUE(m_table->SetString(u"ab", u"6")); // still sorted for single inserts
    EXPECT_EQ(std::u16string(m_table->GetKeyAt(1)), u"ab");
    // Resetting "ab" keeps its slot, so the table holds a, ab, b and c, which is the count of 4
    // checked after the failed merge below.
    ASSERT_TRUE(m_table->SetString(u"ab", u"1"));
    EXPECT_FALSE(ReadFile(u"", false, true)); // an empty file cannot be loaded; merge keeps the table
    EXPECT_EQ(m_table->GetCount(), 4);
    EXPECT_FALSE(ReadFile(u"")); // without merge the table is emptied even though the load failed
    EXPECT_EQ(m_table->GetCount(), 0);
    // This file was never opened, and ReadText refuses it without touching the test's expectations
    // about contents.
    CGFile closed;
    EXPECT_FALSE(m_table->ReadText(closed, false, false));

    // An odd byte at the end of the file is not a unit of the text.
    m_dir.Write("odd.loc", std::string("k\0=\0v\0w", 7));
    CGFile file;
    ASSERT_TRUE(file.Open(u"odd.loc", GENERIC_READ));
    ASSERT_TRUE(m_table->ReadText(file, false, false));
    EXPECT_EQ(Contents(*m_table), (Entries{{u"k", u"v"}}));
}

TEST_F(StrLocTableTest, SetGetAndLookups)
{
    EXPECT_EQ(m_table->GetString(u"x"), nullptr); // empty table
    EXPECT_EQ(m_table->FindEntry(CGString(u"x")), nullptr);
    // A null key or a null value is refused rather than stored.
    EXPECT_FALSE(m_table->SetString(nullptr, u"v"));
    EXPECT_FALSE(m_table->SetString(u"k", nullptr));
    EXPECT_TRUE(m_table->SetString(u"b", u"2"));
    EXPECT_TRUE(m_table->SetString(u"a", u"1"));
    EXPECT_TRUE(m_table->SetString(u"b", u"3"));
    EXPECT_TRUE(m_table->SetString(u"B", u"upper")); // case-sensitive, by unit value: "B" < "a"
    EXPECT_EQ(Contents(*m_table), (Entries{{u"B", u"upper"}, {u"a", u"1"}, {u"b", u"3"}}));
    EXPECT_EQ(std::u16string(m_table->GetString(u"b")), u"3");
    EXPECT_EQ(m_table->GetString(nullptr), nullptr);
    EXPECT_EQ(m_table->GetString(u"c"), nullptr);
    const CStrLocEntry* entry = m_table->FindEntry(CGString(u"a"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::u16string(entry->m_strValue.GetText()), u"1");
    // Three entries occupy indices 0 to 2, so index 3 is one past the end and answers null, as
    // does the negative index below.
    EXPECT_EQ(m_table->GetKeyAt(3), nullptr);
    EXPECT_EQ(m_table->GetValueAt(-1), nullptr);
    // Clear empties the table, after which lookups of former keys answer null.
    m_table->Clear();
    EXPECT_EQ(m_table->GetCount(), 0);
    EXPECT_EQ(m_table->GetString(u"a"), nullptr);
}

TEST_F(StrLocTableTest, Numbers)
{
    struct Case
    {
        std::u16string value;
        bool converts;
        int number;
    };
    // The cases expect integers read the way C's strtol reads them with base 0. "0x10" is hex 16,
    // "010" is octal 8, a leading blank is skipped, and digits followed by junk ("12x") still give
    // 12. Text with no digits, including the empty value, counts as no number.
    const Case cases[] = {
        {u"0x10", true, 16}, {u"010", true, 8},  {u"-7", true, -7}, {u" 42", true, 42},
        {u"12x", true, 12},  {u"abc", false, 0}, {u"", false, 0},
    };
    for (const Case& c : cases)
    {
        // SetString accepts an empty value here, even though an empty value read from a file
        // stores nothing.
        ASSERT_TRUE(m_table->SetString(u"n", c.value.c_str()));
        EXPECT_EQ(m_table->GetInt(u"n", -99), c.converts ? c.number : -99) << Printable(c.value);
        int out = 555;
        // On failure TryGetInt leaves its output untouched, which is why 555 survives the
        // non-numeric cases.
        EXPECT_EQ(m_table->TryGetInt(u"n", &out), c.converts) << Printable(c.value);
        EXPECT_EQ(out, c.converts ? c.number : 555) << Printable(c.value);
    }
    EXPECT_EQ(m_table->GetInt(u"missing", 3), 3);
    EXPECT_EQ(m_table->GetInt(nullptr, 4), 4);

    ASSERT_TRUE(m_table->SetString(u"f", u"2.5"));
    EXPECT_FLOAT_EQ(m_table->GetFloat(u"f", 0.0f), 2.5f);
    ASSERT_TRUE(m_table->SetString(u"f", u"soft"));
    EXPECT_FLOAT_EQ(m_table->GetFloat(u"f", 0.75f), 0.75f);

    // Numbers are stored as text.
    struct Written
    {
        float value;
        std::u16string text;
    };
    ASSERT_TRUE(m_table->SetInt(u"i", -42));
    EXPECT_EQ(std::u16string(m_table->GetString(u"i")), u"-42");
    // Floats are written so that parsing gives back the identical float. Whole values end in a
    // bare point ("1.", "0."), and 0.1f is spelled out as its full binary expansion.
    for (const Written& w : {Written{1.0f, u"1."}, Written{0.25f, u"0.25"}, Written{0.0f, u"0."},
                             Written{0.1f, u"0.100000001490116119384765625"}})
    {
        ASSERT_TRUE(m_table->SetFloat(u"f", w.value));
        EXPECT_EQ(std::u16string(m_table->GetString(u"f")), w.text);
        // Exact equality, not a tolerance: the written text must round-trip bit for bit.
        EXPECT_EQ(m_table->GetFloat(u"f", -1.0f), w.value);
    }
    ASSERT_TRUE(m_table->SetFloat(u"f", 0.1f)); // reads back as the same float
    EXPECT_EQ(m_table->GetFloat(u"f", -1.0f), 0.1f);
}

TEST_F(StrLocTableTest, WriteTextInKeyOrder)
{
    m_table->SetString(u"b", u"2");
    m_table->SetString(u"a", u"x=y");
    CGFile file;
    ASSERT_TRUE(file.Create(u"out.loc"));
    // Writing follows the table's index order, so "a" precedes "b" although "b" was set first.
    EXPECT_TRUE(m_table->WriteText(file));
    file.Close();
    // The 20 bytes are "a=x=y\nb=2\n" in little-endian UTF-16 with LF endings and no byte-order
    // mark. The "=" inside the value is written unescaped, which still reads back because the scan
    // splits at the first "=".
    EXPECT_EQ(m_dir.Read("out.loc"), std::string("a\0=\0x\0=\0y\0\n\0b\0=\0"
                                                 "2\0\n\0",
                                                 20));
    // The file was closed above, so WriteText has nothing to write to and fails.
    EXPECT_FALSE(m_table->WriteText(file)); // closed

    // What was written reads back the same.
    CStrLocTable* copy = new CStrLocTable;
    ASSERT_TRUE(file.Open(u"out.loc", GENERIC_READ));
    // Reading the written file into a second table gives the same pairs, including the value that
    // contains "=".
    ASSERT_TRUE(copy->ReadText(file, false, false));
    EXPECT_EQ(Contents(*copy), Contents(*m_table));
    copy->Release();
}

TEST_F(StrLocTableTest, LoadTableFindsScrambledTwins)
{
    // Encodes exactly as ReadFile does, so scrambled files here match what the loader expects.
    auto write = [&](const std::string& name, const std::u16string& text, bool scramble)
    {
        std::string bytes;
        for (char16_t unit : text)
        {
            bytes.push_back(static_cast<char>(unit & 0xFF));
            bytes.push_back(static_cast<char>(unit >> 8));
        }
        if (scramble)
            GEData_Scramble(bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_TRUE(m_dir.Write(name, bytes));
    };
    write("sounds.cloc", u"click=snd_click.ogg\n", true);
    // Only "sounds.cloc" exists, so the loader falls back to the twin extension and unscrambles
    // it. The last argument is false, so the table is replaced.
    EXPECT_TRUE(GELoc_LoadTable(u"sounds", u".loc", m_table, u".cloc", false));
    EXPECT_EQ(Contents(*m_table), (Entries{{u"click", u"snd_click.ogg"}}));
    // With no twin extension given and no "sounds.loc" on disk, nothing can be loaded.
    EXPECT_FALSE(GELoc_LoadTable(u"sounds", u".loc", m_table, nullptr, false)); // no twin asked for

    write("sounds.loc", u"click=plain.ogg\n", false); // the plain file wins
    EXPECT_TRUE(GELoc_LoadTable(u"sounds", u".loc", m_table, u".cloc", false));
    EXPECT_EQ(Contents(*m_table), (Entries{{u"click", u"plain.ogg"}}));

    write("gfx/Game.CMAP", u"k=v\n", true); // found by name without regard to case
    // The backslash path and different letter case still find "gfx/Game.CMAP". With the last
    // argument true, the loaded pair is merged next to "click".
    EXPECT_TRUE(GELoc_LoadTable(u"GFX\\game", u".map", m_table, u".cmap", true));
    EXPECT_EQ(Contents(*m_table), (Entries{{u"click", u"plain.ogg"}, {u"k", u"v"}}));

    EXPECT_FALSE(GELoc_LoadTable(u"levels", u".loc", m_table, u".cloc", true));
    EXPECT_FALSE(GELoc_LoadTable(nullptr, u".loc", m_table, u".cloc", true));
    // The two failed loads, one for a missing file and one for a null name, leave the merged
    // table's two entries in place.
    EXPECT_EQ(m_table->GetCount(), 2);
}

TEST_F(StrLocTableTest, ConfigurationFile)
{
    m_table->SetString(u"keep", u"me");
    EXPECT_FALSE(GELoc_LoadConfig(m_table)); // missing: the table is left as it was
    EXPECT_EQ(m_table->GetCount(), 1);

    ASSERT_TRUE(
        m_dir.WriteUtf16("config.cfg", u"SoundFX=0.8\r\nWindowedScreenMode=1\r\nCurUserProfile=Ann\r\n"));
    // A successful config load replaces the table rather than merging, so "keep" is gone.
    ASSERT_TRUE(GELoc_LoadConfig(m_table));
    EXPECT_EQ(m_table->GetString(u"keep"), nullptr);
    EXPECT_FLOAT_EQ(m_table->GetFloat(u"SoundFX", 0.5f), 0.8f);
    EXPECT_FLOAT_EQ(m_table->GetFloat(u"SoundMusic", 0.25f), 0.25f); // missing key: the default
    EXPECT_EQ(m_table->GetInt(u"WindowedScreenMode", 0), 1);
    EXPECT_EQ(m_table->GetInt(u"WideScreenCorrection", 1), 1);
    EXPECT_EQ(std::u16string(m_table->GetString(u"CurUserProfile")), u"Ann");

    m_table->SetInt(u"NotFirstTimeRun", 1);
    m_table->SetFloat(u"SoundMusic", 1.0f);
    // Saving writes the table, including the two values set just above, so a fresh table loaded
    // from the file compares equal entry by entry.
    ASSERT_TRUE(GELoc_SaveConfig(m_table));
    CStrLocTable* reread = new CStrLocTable;
    ASSERT_TRUE(GELoc_LoadConfig(reread));
    EXPECT_EQ(Contents(*reread), Contents(*m_table));
    EXPECT_EQ(std::u16string(reread->GetString(u"SoundMusic")), u"1.");
    reread->Release();
}
