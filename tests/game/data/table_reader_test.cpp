/*
 * Follows table text on its way to typed rows. ParseTable splits the text into TableRow values
 * holding a key, the cells by column name and a line number; BindRows then fills CarData or
 * LevelData members from those cells. Faults at either stage arrive as a TableError carrying the
 * table, the line and the cause, so the tests compare those parts separately. The last test checks
 * that a row refuses to be copied through its base type.
 */
#include "game/data/table_reader.h"

#include <gtest/gtest.h>

#include <deque>

#include "game/data/car_data.h"
#include "game/data/level_data.h"

namespace motoway {
namespace {

using Cells = std::map<std::string, std::string, std::less<>>;

struct LayoutCase {
    const char* name;
    const char* text;
};

// The same two rows written in every layout the format allows must read the same.
TEST(TableReader, LineEndsAndBlankLinesDoNotChangeTheRows) {
    // Carriage returns are dropped wherever they stand, so "Wr\ren" reads as "Wren". The
    // byte-order mark must go too, or it would become part of the first column's name.
    const LayoutCase cases[] = {
        {"bare", "Id,Name\n1,Wren\n2,Lark"},
        {"trailing line feed", "Id,Name\n1,Wren\n2,Lark\n"},
        {"blank lines", "Id,Name\n\n1,Wren\n\n\n2,Lark\n\n"},
        {"carriage returns", "Id,Name\r\n1,Wren\r\n2,Lark\r\n"},
        {"stray carriage returns", "Id,Na\rme\r\n1,Wr\ren\r\n\r\n2,Lark\r"},
        {"byte-order mark", "\xEF\xBB\xBFId,Name\n1,Wren\n2,Lark\n"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TableRow> rows = ParseTable(c.text, "Datas/Test");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].key, "1");
        EXPECT_EQ(rows[0].cells, (Cells{{"Id", "1"}, {"Name", "Wren"}}));
        EXPECT_EQ(rows[1].key, "2");
        EXPECT_EQ(rows[1].cells, (Cells{{"Id", "2"}, {"Name", "Lark"}}));
    }
}

TEST(TableReader, CellsAreKeptAsWrittenAndShortLinesLackTheirTail) {
    // An empty cell and an absent one differ: "9,,z" stores A as "", whereas the line "8" ends
    // early and has no entry for A or B.
    const std::vector<TableRow> rows = ParseTable("Id,A,B\n 7 ,x y,\n8\n9,,z\n", "Datas/Test");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (Cells{{"Id", " 7 "}, {"A", "x y"}, {"B", ""}}));
    EXPECT_EQ(rows[1].cells, (Cells{{"Id", "8"}}));
    EXPECT_EQ(rows[2].cells, (Cells{{"Id", "9"}, {"A", ""}, {"B", "z"}}));
    EXPECT_EQ(rows[2].line, 4);
}

struct FaultCase {
    const char* name;
    const char* text;
    int line;
    const char* cause;
};

TEST(TableReader, FaultsNameTheTableTheLineAndTheCause) {
    const FaultCase cases[] = {
        {"duplicate key", "Id,A\n1,x\n\n1,y\n", 4, "row key '1'"},
        {"too many cells", "Id,A\n1,x\n2,y,z\n", 3, "3 cells but the header has 2"},
        {"column named twice", "Id,A,A\n1,x,y\n", 1, "column 'A' appears twice"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseTable(c.text, "Datas/Test");
            ADD_FAILURE() << "no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.table(), "Datas/Test");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.cause().find(c.cause), std::string::npos) << e.cause();
            EXPECT_NE(std::string(e.what()).find("Datas/Test line " + std::to_string(c.line)),
                      std::string::npos);
        }
    }
}

TEST(TableReader, BindingMatchesExactNamesAndIgnoresOtherColumns) {
    const auto rows = ParseTable("Id,name,Money,Extra,Modelurl\n5,Lower,300,?,Prefabs/x\n6\n",
                                 "Datas/CarData");
    std::deque<CarData> bikes;
    BindRows<CarData>(rows, "Datas/CarData", bikes);
    ASSERT_EQ(bikes.size(), 2u);
    EXPECT_EQ(bikes[0].Id, "5");
    EXPECT_EQ(bikes[0].Name, ""); // "name" is not "Name"
    EXPECT_EQ(bikes[0].Money, "300");
    EXPECT_EQ(bikes[0].Modelurl, "Prefabs/x");
    EXPECT_EQ(bikes[1].Id, "6");
    // The row "6" stops after its key, so Money keeps its empty default.
    EXPECT_EQ(bikes[1].Money, "");
}

TEST(TableReader, DensitiesAreWholeNumbersBehindText) {
    std::deque<LevelData> levels;
    BindRows<LevelData>(ParseTable("Id,Cardensity,Propdensity\n1,-40, 250 \n2\n", "Datas/LevelData"),
                        "Datas/LevelData", levels);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].cardensity, -40);
    // The text is made from the parsed number, not copied from the cell, so " 250 " comes back
    // without its spaces.
    EXPECT_EQ(levels[0].Propdensity(), "250");
    // Row 2 has no density cells at all, and an absent cell leaves the density at 0.
    EXPECT_EQ(levels[1].Cardensity(), "0");

    // A cell that is present but empty is a fault, unlike an absent one. The last value does not
    // fit in 32 bits.
    for (const char* bad : {"4.5", "ten", "", "99999999999"}) {
        SCOPED_TRACE(bad);
        std::deque<LevelData> out;
        const std::string text = std::string("Id,Time,Cardensity\n1,60,30\n2,60,") + bad + "\n";
        try {
            BindRows<LevelData>(ParseTable(text, "Datas/LevelData"), "Datas/LevelData", out);
            ADD_FAILURE() << "no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.line(), 3);
            EXPECT_NE(e.cause().find("Cardensity"), std::string::npos) << e.cause();
        }
    }
}

TEST(TableReader, RowsCannotBeCopiedThroughTheBase) {
    const CarData bike;
    // The object is still a CarData; just the reference is to the base. The refusal is a
    // logic_error, marking a mistake in the calling code rather than in the table.
    const DataModel& base = bike;
    EXPECT_THROW(base.Copy(), std::logic_error);
}

} // namespace
} // namespace motoway
