/*
 * Turns the command line into a ParsedOptions in one left-to-right pass that ends at the first
 * argument it refuses. Each option is split into name and value, checked against the known names,
 * then converted into its field, so a repeated option overwrites the earlier one.
 */
#include "DriverOptions.h"

#include <string_view>

#include "Command.h"

const char* const kDriverUsage =
    "usage: tiletrio-driver [--data-dir DIR] [--levels DIR] [--seed N] [--fps N] [--size WxH]\n"
    "Reads commands from standard input, one a line; writes one JSON object a line.";

ParsedOptions ParseDriverOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after this one still sets the error; main checks
            // help first and prints the usage either way.
            out.help = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Splits at the first '=' only: "--data-dir=a=b" gives the name "--data-dir" and the value
        // "a=b".
        if (const size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--data-dir" && name != "--levels" && name != "--seed" && name != "--fps" &&
            name != "--size")
            return fail("unknown option " + std::string(arg));
        if (!value) {
            if (i + 1 >= argc) return fail(std::string(name) + " needs a value");
            // The next argument is taken whatever it looks like: "--data-dir --fps" names a
            // directory "--fps". Advancing i keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        if (value->empty()) return fail(std::string(name) + " needs a value");
        if (name == "--data-dir") {
            out.options.dataDir = std::filesystem::path(std::string(*value));
        } else if (name == "--levels") {
            const std::filesystem::path dir{std::string(*value)};
            // Refused at once: with a missing directory every level would be "no such level file".
            std::error_code ec;
            // With an error code these checks do not throw; a path that cannot be examined is
            // refused as well.
            if (!std::filesystem::exists(dir, ec))
                return fail("--levels directory \"" + dir.string() + "\" does not exist");
            if (!std::filesystem::is_directory(dir, ec))
                return fail("--levels \"" + dir.string() + "\" is not a directory");
            out.options.levelsDir = dir;
        } else if (name == "--seed") {
            if (!ParseUInt64(*value, out.options.seed))
                return fail("malformed number \"" + std::string(*value) + "\" for --seed");
        } else if (name == "--size") {
            if (!ParseScreenSize(*value, out.options.width, out.options.height))
                return fail("--size needs WxH in pixels (each side 1.." +
                            std::to_string(kMaxScreenSide) + "), not \"" + std::string(*value) +
                            "\"");
        } else {
            double fps = 0;
            // Zero must not pass: Driver divides 1.0 by this to get the frame length.
            if (!ParseFiniteDouble(*value, fps) || fps <= 0)
                return fail("--fps needs a positive number, not \"" + std::string(*value) + "\"");
            out.options.fps = fps;
        }
    }
    return out;
}
