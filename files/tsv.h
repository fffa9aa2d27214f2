// The tab-separated data file.
#pragma once

#include <string>
#include <string_view>

#include "model/document.h"

std::string formatDocument(const DataModel& document);
DataModel parseDocument(std::string_view text);
