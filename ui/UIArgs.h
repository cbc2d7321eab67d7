#pragma once
// The arguments a screen is opened with: a list of values of any type. Each screen states what it
// expects in it (the reward popup: a reward type, an amount and an action).
#include <any>
#include <optional>
#include <string>
#include <vector>

using UIArgs = std::vector<std::any>;

// The text form of one argument: strings as they are, numbers in their shortest form, booleans as
// "True"/"False"; anything else (or an empty value) gives "".
std::string UIArgText(const std::any& value);

// The numeric value of one argument (any integer or floating type), or nothing for other values.
std::optional<double> UIArgNumber(const std::any& value);
