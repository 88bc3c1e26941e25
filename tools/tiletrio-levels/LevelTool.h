#pragma once
// The commands of tiletrio-levels (see kUsage in LevelTool.cpp).
namespace levels {

int RunLevelTool(int argc, const char* const* argv);

}  // namespace levels
