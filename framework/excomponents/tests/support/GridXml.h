#pragma once
// Layout text of test grids.
#include <string>

namespace gridtest {

// One "celldataentry" of `cells` static texts "r<row>c<cell>".
inline std::string RowEntry(int row, int cells) {
  std::string entry = "<celldataentry>";
  for (int c = 0; c < cells; ++c) entry += "<o:statictext text=\"r" + std::to_string(row) + "c" + std::to_string(c) + "\"/>";
  return entry + "</celldataentry>";
}

// A column of one subcolumn of static texts, resizable from 1 to 1000 pixels.
inline std::string Column(int width, const std::string& attributes = "") {
  return "<o:gridcolumn width=\"" + std::to_string(width) + "\" height=\"100\" minsize=\"1,1\" maxsize=\"1000,4000\" " +
         attributes + "><o:subgridcolumn><o:statictext height=\"10\"/></o:subgridcolumn></o:gridcolumn>";
}

// A grid "g" at 0, 0 with rows 10 pixels high, the given children (header,
// columns) and `rows` static rows of one cell per column.
inline std::string Grid(const std::string& attributes, const std::string& children, int rows, int cellsPerRow = 1) {
  std::string text = "<o:grid id=\"g\" left=\"0\" top=\"0\" " + attributes + "><gridrow height=\"10\"/>" + children;
  for (int r = 0; r < rows; ++r) text += RowEntry(r, cellsPerRow);
  return text + "</o:grid>";
}

// The scroll bar a scrollable area hands its grid.
inline constexpr char kVerticalBar[] =
    R"(<o:scrollbar orientation="vertical" width="16" minvalue="0" maxvalue="0" initialvalue="0"
         trackenabledimg="sb_vtrack" thumbenabledimg="sb_vthumb" sbdecenabledimg="sb_up" sbincenabledimg="sb_down"/>)";

}  // namespace gridtest
