#pragma once

#include <string>
#include <vector>

#include "shell/ShellState.h"

namespace rdisc::shell {

// Main menu commands by entry index.
enum class MenuCommand { WheelStyle = 0, SelectChart, Dial, Rectify, HLoop, Options };

// Returns the entries of the main menu in order ("Wheel Style" … an empty entry, "Close").
std::vector<std::string> MainMenuEntries();

// Returns the entries of the options menu, showing the keep-on-top and rectify-form states of
// `state`, then "Chart Sheet" and "Choose Suite Folder…".
std::vector<std::string> OptionsMenuEntries(const ShellState& state);

// Returns the record number held in a chart list entry: the numeric value of its text from
// character 51 on (0 when there is none).
int RecordNumberOfEntry(const std::string& entry);

}  // namespace rdisc::shell
