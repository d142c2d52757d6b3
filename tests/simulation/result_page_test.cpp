// corrhorn-simulate's results page from a geometry file and result files made here.

#include "simulation/result_page.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "simulation/result_files.h"
#include "support/console_capture.h"

namespace {

namespace fs = std::filesystem;

// The geometry file is read from the source tree and only copied from there, so no test alters it.
const fs::path example_geo =
    fs::path(SOURCE_DIR) / "tests/cases/example_console_mm/expected/files/horn.geo";

// A chart as the plots write it: an XML prolog, then ids that every chart shares.
constexpr char chart[] =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 8 6\"><defs><symbol "
    "id=\"glyph0-1\"/></defs><use xlink:href=\"#glyph0-1\"/></svg>\n";

// The stream is a temporary, closed at the end of the statement, so the text is on disk when this
// returns; a file already there is replaced.
void put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Each test starts from a folder holding a whole run's results, removes or replaces files in it as
// needed, and only then calls page().
class ResultPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at once apart; tests within one process share
    // the name, so what an earlier one left is cleared first.
    folder_ = fs::temp_directory_path() / ("result_page_test_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // A geometry file whose name needs escaping.
    geo_ = folder_ / "a<&\">b.geo";
    fs::copy_file(example_geo, geo_);
    put(folder_ / "summary.json",
        R"({"model": {"solver": "modes", "bore_modes": 7},
            "run": {"input": "x<y", "options": {"solver": "modes"}},
            "feed": {"half_angle_deg": 64.0}})");
    // One row carries both the band's figures and the efficiencies, which the page must split into
    // two tables.
    put(folder_ / "band.csv",
        "frequency_ghz,s11_db,gain_dbi,edge_taper_db,spillover,illumination,phase,"
        "polarisation,aperture_efficiency\n"
        "10.000000,-30.1,17.2,-11.5,0.91,0.86,0.99,0.998,0.78\n");
    put(folder_ / "s11.svg", chart);
    put(folder_ / "pattern_10GHz.svg", chart);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Writes the page from the folder as it stands and reads it back. EXPECT_TRUE, as ASSERT_TRUE
  // cannot be used in a function that returns a value.
  std::string page() {
    const file_output::FileWrite written =
        simulation::write_result_page({folder_, geo_.string(), {"pattern_10GHz"}});
    EXPECT_TRUE(written.ok()) << written.detail;
    return testsupport::read_file((folder_ / "index.html").string());
  }

  fs::path folder_;
  fs::path geo_;
};

TEST_F(ResultPage, EscapesTextFromFilesAndHoldsEverySectionInOrder) {
  const std::string html = page();
  EXPECT_NE(html.find("a&lt;&amp;&quot;&gt;b.geo"), std::string::npos);
  EXPECT_EQ(html.find("a<&\">b"), std::string::npos);
  EXPECT_NE(html.find("<td>x&lt;y</td>"), std::string::npos);
  EXPECT_EQ(html.find("x<y"), std::string::npos);
  std::size_t last = 0;
  for (std::string_view id : simulation::page_section_ids) {
    const std::size_t at = html.find("<section id=\"" + std::string(id) + "\">");
    // Stops here on a missing section: npos is the largest size_t, so it would pass the order
    // check below and then fail every later section.
    ASSERT_NE(at, std::string::npos) << id;
    EXPECT_GT(at, last) << id;
    last = at;
  }
  // The design's figures as corrhorn-report gives them, the drawing, and the section table.
  EXPECT_NE(html.find("<th scope=\"row\">design frequency</th><td>"), std::string::npos);
  // The charts made here have the view box 0 0 8 6, so this one can only be the drawing's.
  EXPECT_NE(html.find("viewBox=\"0 0 1200 600\""), std::string::npos);
  EXPECT_NE(html.find("<th>slot depth [mm]</th>"), std::string::npos);
  // Both charts inlined without their prolog, their shared ids made their own.
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  // An id and the reference to it must change together, or the glyph would no longer be found.
  EXPECT_NE(html.find("id=\"c2-glyph0-1\"/></defs><use xlink:href=\"#c2-glyph0-1\""),
            std::string::npos);
  EXPECT_NE(html.find("id=\"c3-glyph0-1\"/></defs><use xlink:href=\"#c3-glyph0-1\""),
            std::string::npos);
  // The efficiencies' columns in their own table, not in the band's.
  const std::size_t band = html.find("<section id=\"band\">");
  const std::size_t efficiencies = html.find("<section id=\"efficiencies\">");
  const std::size_t spillover = html.find("<th>spillover</th>");
  EXPECT_GT(spillover, efficiencies);
  // The order checked above makes efficiencies - band a positive length, so this searches the
  // band's section alone.
  EXPECT_EQ(html.substr(band, efficiencies - band).find("spillover"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">0.91</td>"), std::string::npos);
}

TEST_F(ResultPage, LeavesOutWhatIsMissingOrTooLargeWithANote) {
  fs::remove(folder_ / "s11.svg");
  put(folder_ / "band.csv", "frequency_ghz,s11_db\n10.000000,-30.1\n");
  // One byte over the limit, the smallest size that must be left out.
  std::ofstream(folder_ / "pattern_10GHz.svg")
      << std::string(simulation::page_largest_chart_bytes + 1, 'x');
  const std::string html = page();
  EXPECT_NE(html.find("s11.svg: not written by this run"), std::string::npos);
  EXPECT_NE(
      html.find("pattern_10GHz.svg: " + std::to_string(simulation::page_largest_chart_bytes + 1) +
                " bytes, above the page's limit of " +
                std::to_string(simulation::page_largest_chart_bytes) + " bytes; left out"),
      std::string::npos);
  EXPECT_LT(html.size(), std::size_t{1} << 20);
  EXPECT_NE(html.find("no reflector half-angle given"), std::string::npos);
}

TEST(ResultPageName, IsOneOfTheOutputFoldersFiles) {
  EXPECT_TRUE(simulation::result_file_name(simulation::page_file_name));
  // One letter short of the page's name: a mere beginning of it must not match.
  EXPECT_FALSE(simulation::result_file_name("index.htm"));
}

}  // namespace
