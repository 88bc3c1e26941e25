// The driver's command parser: every line is either refused with a message or parsed into a
// command whose numbers lie within what one command may do.
#include <cstdint>
#include <string_view>

#include "Command.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ParsedLine parsed =
        ParseDriverLine(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) {
        FUZZ_CHECK(parsed.error.size() < 400);  // an answer never repeats unbounded input
        return 0;
    }
    const DriverCommand& c = parsed.command;
    using Kind = DriverCommand::Kind;
    if (c.kind == Kind::Wait) FUZZ_CHECK(c.seconds >= 0 && c.seconds <= kMaxStepSeconds);
    if (c.kind == Kind::Frames) FUZZ_CHECK(c.count >= 0);
    if (c.kind == Kind::Clock) FUZZ_CHECK(c.count >= 0 && c.count <= kMaxClockShiftSeconds);
    return 0;
}
