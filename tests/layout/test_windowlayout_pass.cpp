// The layout pass and the drag limits on geometry values alone.
#include "test_design_geometry.h"
#include "layout/windowlayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace lw {
namespace {

using test::DesignGeometry;

// Runs LayoutPass and SplitterPositionAllowed on plain numbers, with no window involved. The pass
// tests start from DesignGeometry, change the window's size, run one or more passes and read the
// results back from the same geometry. A pass scales the bar by the new size over the size held in
// the state, then stores the new size there, so geometry and state must go together from pass to
// pass. The top of listView3 is also carried over: the next pass derives the height of listView2
// from it.
LayoutState DesignState()
{
    LayoutState s;
    s.PrevWidth = 11115;
    s.PrevHeight = 7305;
    return s;
}

struct Field {
    std::string name;
    float actual;
    float expected;
};

// Pairs actual and expected values under a name, so that a failure tells which edge or column is
// off. A geometry field that is not added here goes uncompared.
std::vector<Field> EveryField(const LayoutGeometry& a, const LayoutGeometry& e)
{
    std::vector<Field> fields;
    const auto rect = [&](const std::string& name, const LayoutRect& ra, const LayoutRect& re) {
        fields.push_back({name + ".left", ra.left, re.left});
        fields.push_back({name + ".top", ra.top, re.top});
        fields.push_back({name + ".width", ra.width, re.width});
        fields.push_back({name + ".height", ra.height, re.height});
    };
    fields.push_back({"windowWidth", a.windowWidth, e.windowWidth});
    fields.push_back({"windowHeight", a.windowHeight, e.windowHeight});
    rect("ListView1", a.listView1, e.listView1);
    rect("ListView2", a.listView2, e.listView2);
    rect("ListView3", a.listView3, e.listView3);
    rect("ListView4", a.listView4, e.listView4);
    rect("sposta", a.sposta, e.sposta);
    rect("picSplitter", a.picSplitter, e.picSplitter);
    fields.push_back({"ListView2 column", a.listView2Column, e.listView2Column});
    fields.push_back({"ListView3 column", a.listView3Column, e.listView3Column});
    fields.push_back({"ListView4 column", a.listView4Column, e.listView4Column});
    return fields;
}

// The expected geometry is filled in by position, so its values must follow the member order of
// LayoutGeometry. The last three are the columns, each 70 twips narrower than its list: 3875 - 70
// = 3805.
struct HandComputedPass {
    const char* name;
    float width, height;  // the window's size at the pass
    LayoutGeometry expected;
};

// Worked out by hand from the designed geometry, with PrevWidth 11115 and PrevHeight 7305.
// The height ratio is 8000 / 7305, so the bar's height becomes 5880 * 8000 / 7305 = 6439.4251.
const HandComputedPass HandComputedPasses[] = {
    {"designed width, height raised to the minimum", 11115, 8000,
     {11115, 8000,
      {120, 1320, 6790, 5980},                // ListView1: bar left - 50; 8000 - 1320 - 700
      {7040, 1320, 2616.6667f, 1910},         // ListView2: 6840 + 150 + 50; 4075/3*2 - 100; 3920/2 - 50
      {7040, 3280, 3875, 4020},               // ListView3: 1320 + 1910 + 50; 2616.67 + 1258.33
      {9661.6667f, 1320, 1258.3333f, 1910},   // ListView4: 7040 + 2616.67 + 5; 4075/3 - 100
      {6840, 1320, 150, 6439.4251f},          // sposta follows the bar
      {6840, 1320, 72, 6439.4251f},           // picSplitter
      2546.6667f, 3805, 1188.3333f}},
    {"width doubled", 22230, 8000,
     {22230, 8000,
      {120, 1320, 13630, 5980},
      {13880, 1320, 5466.6667f, 1910},        // 8350/3*2 - 100
      {13880, 3280, 8150, 4020},
      {19351.6667f, 1320, 2683.3333f, 1910},  // 8350/3 - 100
      {13680, 1320, 150, 6439.4251f},
      {13680, 1320, 72, 6439.4251f},
      5396.6667f, 8080, 2613.3333f}},
};

TEST(LayoutPass, ComputesEveryFieldOfOnePassFromTheDesign)
{
    for (const HandComputedPass& pass : HandComputedPasses) {
        SCOPED_TRACE(pass.name);
        LayoutGeometry g = DesignGeometry();
        g.windowWidth = pass.width;
        g.windowHeight = pass.height;
        // The state still holds the design size, so the second case scales the bar by 22230 /
        // 11115 = 2, from 6840 to 13680.
        LayoutState state = DesignState();
        LayoutPass(g, state);
        for (const Field& field : EveryField(g, pass.expected))
            EXPECT_FLOAT_EQ(field.actual, field.expected) << field.name;
        EXPECT_FLOAT_EQ(state.PrevWidth, pass.width);
        EXPECT_EQ(state.PrevHeight, static_cast<qint16>(pass.height));
    }
}

TEST(LayoutPass, WideningKeepsTheSplitterAtItsFractionOfTheWidth)
{
    for (float factor : {1.25f, 2.0f, 3.5f}) {
        SCOPED_TRACE(factor);
        LayoutGeometry g = DesignGeometry();
        g.windowHeight = 8000;
        LayoutState state = DesignState();
        LayoutPass(g, state);
        // The first pass runs at the design width and leaves 6840 / 11115, about 0.615. It also
        // records that width, which is what the second pass scales from.
        const float fraction = g.picSplitter.left / g.windowWidth;

        g.windowWidth *= factor;
        LayoutPass(g, state);

        EXPECT_NEAR(g.picSplitter.left / g.windowWidth, fraction, 1e-6);
        EXPECT_FLOAT_EQ(g.sposta.left, g.picSplitter.left);
        EXPECT_FLOAT_EQ(g.listView1.width, g.sposta.left - 50);
        EXPECT_FLOAT_EQ(state.PrevWidth, g.windowWidth);
    }
}

// A pass sets the height of listView2 to (height - listView3.top) / 2 - 50, and the top it reads
// is 1320 + 50 + the previous height. The new height is therefore (height - 1470 - previous) / 2,
// which stands still at (height - 1470) / 3. At 8000 that is 2176.67: the first pass gives 1910,
// which is 266.67 below, and the second gives 2310, which is 133.33 above.
TEST(LayoutPass, LogInfoSetupBoundaryAlternatesAndConvergesAtConstantHeight)
{
    for (float height : {8000.0f, 9000.0f, 12345.0f, 20000.0f}) {
        SCOPED_TRACE(height);
        LayoutGeometry g = DesignGeometry();
        g.windowHeight = height;
        LayoutState state = DesignState();
        // With the previous size equal to the current one nothing is scaled, so the bar must stay
        // where it is while the boundary moves. All four heights fit into 16 bits.
        state.PrevHeight = static_cast<qint16>(height);
        const float settled = (height - 1470) / 3;
        const float splitterLeft = g.picSplitter.left;

        LayoutPass(g, state);
        float deviation = g.listView2.height - settled;
        for (int pass = 0; pass < 30; ++pass) {
            LayoutPass(g, state);
            const float next = g.listView2.height - settled;
            // Each pass halves the distance to the settled height and crosses it.
            EXPECT_NEAR(next, -deviation / 2, 0.01f) << "pass " << pass;
            deviation = next;
        }
        EXPECT_NEAR(g.listView2.height, settled, 0.01f);
        EXPECT_FLOAT_EQ(g.listView3.top, g.listView2.top + g.listView2.height + 50);
        EXPECT_FLOAT_EQ(g.listView4.height, g.listView2.height);
        EXPECT_FLOAT_EQ(g.picSplitter.left, splitterLeft);
    }
}

// Where the rule leaves Log Info shorter than its rows, it keeps their height (the Laps pane beside
// it too) as far as Setup keeps its least of 1200 twips, pass after pass; where the rule gives more,
// the rule holds.
TEST(LayoutPass, LogInfoKeepsTheHeightOfItsRowsWhileSetupKeepsItsLeast)
{
    struct Case {
        const char* name;
        float rowsHeight;
        float infoHeight;  // after one pass from the design at 11115 x 8000
        bool settled;      // the next pass keeps it
    };
    // The rule gives (8000 - 4080) / 2 - 50 = 1910 on the first pass. Rows of 2500 win over it,
    // and win again on the next pass, where the rule gives (8000 - 3870) / 2 - 50 = 2015. Rows of
    // 6000 are cut to 4730, which leaves listView3 exactly 1200.
    const Case cases[] = {
        {"rows higher than the rule", 2500, 2500, true},
        {"rows lower than the rule", 1500, 1910, false},
        {"no rows given", 0, 1910, false},
        {"rows beyond what Setup can give", 6000, 8000 - 700 - 1200 - 50 - 1320, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutGeometry g = DesignGeometry();
        g.windowHeight = 8000;
        g.listView2RowsHeight = c.rowsHeight;
        LayoutState state = DesignState();
        // Where the rule decides, a second pass would move the height on from 1910 to 2310, so
        // just one pass is checked.
        for (int pass = 0; pass < (c.settled ? 3 : 1); ++pass) {
            LayoutPass(g, state);
            EXPECT_FLOAT_EQ(g.listView2.height, c.infoHeight) << "pass " << pass;
            EXPECT_FLOAT_EQ(g.listView4.height, g.listView2.height);
            EXPECT_FLOAT_EQ(g.listView3.top, g.listView2.top + g.listView2.height + 50);
            EXPECT_GE(g.listView3.height, 1200 - 0.01f);
        }
    }
}

// Dividing by a previous size of 0 would give no finite position, and a ratio of 40000 / 32767
// would stretch the bar again on each pass. Three passes show that neither builds up: the bar
// keeps its left of 6840 and its height of 5880.
TEST(LayoutPass, UnrecordedOrOversizedPreviousSizeLeavesTheSplitterFinite)
{
    struct Case {
        const char* name;
        float prevWidth;
        qint16 prevHeight;
        float height;
    };
    const Case cases[] = {
        {"no previous size recorded", 0, 0, 8000},
        {"window taller than a 16-bit height", 11115, std::numeric_limits<qint16>::max(), 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutGeometry g = DesignGeometry();
        g.windowHeight = c.height;
        LayoutState state{c.prevWidth, c.prevHeight, false};
        for (int pass = 0; pass < 3; ++pass) {
            LayoutPass(g, state);
            EXPECT_FLOAT_EQ(g.picSplitter.left, 6840);
            EXPECT_FLOAT_EQ(g.picSplitter.height, 5880);
        }
        // The recorded height is capped at 32767, the largest value its type holds.
        EXPECT_EQ(state.PrevHeight, std::min<float>(c.height, std::numeric_limits<qint16>::max()));
    }
}

TEST(SplitterPositionAllowed, AcceptsFromOneThirdToTwoThirdsInclusive)
{
    struct Case {
        float x, width;
        bool allowed;
    };
    // For a width of 11115 the limits are 3705 and 7410, and both belong to the allowed range.
    const Case cases[] = {
        {3705, 11115, true},   {3704.9f, 11115, false}, {7410, 11115, true},
        {7410.1f, 11115, false}, {5557.5f, 11115, true}, {0, 11115, false},
        {11115, 11115, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitterPositionAllowed(c.x, c.width), c.allowed) << c.x << " in " << c.width;
}

TEST(SplitterPositionAllowed, LimitsAreTheSinglePrecisionThirdsOfTheWidth)
{
    for (float width : {11000.0f, 12345.0f, 16500.0f, 30001.0f}) {
        SCOPED_TRACE(width);
        const float third = width / 3;
        // The upper limit is the width less the rounded third. Computing it as width * 2 / 3 could
        // round to a neighbouring float, and the checks one float beyond each limit would then
        // fail.
        const float twoThirds = width - third;
        const float inf = std::numeric_limits<float>::infinity();
        EXPECT_TRUE(SplitterPositionAllowed(third, width));
        EXPECT_FALSE(SplitterPositionAllowed(std::nextafter(third, 0.0f), width));
        EXPECT_TRUE(SplitterPositionAllowed(twoThirds, width));
        EXPECT_FALSE(SplitterPositionAllowed(std::nextafter(twoThirds, inf), width));
    }
}

}  // namespace
}  // namespace lw
