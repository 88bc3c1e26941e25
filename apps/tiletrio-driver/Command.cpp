/*
 * Parses one line of text into a DriverCommand or a refusal with its reason. ParseDriverLine cuts
 * the comment, trims the rest, takes the first word as the verb, and either fills the command
 * itself or hands over to a helper for set, the pointer verbs and the fixed choices. The number
 * readers are strict and shared by all the verbs that take numbers. Words are views into the
 * caller's line, so whatever goes into a command is copied into its own string.
 */
#include "Command.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace {

using Kind = DriverCommand::Kind;

// '\r' counts as space, so a line that ends in CR LF parses like one that ends in LF.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Everything before a '#' that is not inside a quoted text.
std::string_view StripComment(std::string_view line) {
    // Tracks quotes so that a '#' inside a text survives: in set k "a#b" # note only the last part
    // goes. An unclosed quote keeps the rest of the line, and ParseQuoted then refuses it for set.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '\\') {
            // Skips the escaped character, so that \" does not end the quoted part.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Quotes have no meaning here: a quoted text with a space in it is split, which is why set does
// not use these words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A text in double quotes with \" and \\ escapes, and nothing after it.
bool ParseQuoted(std::string_view s, std::string& out) {
    if (s.size() < 2 || s.front() != '"') return false;
    out.clear();
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            if (i + 1 >= s.size()) return false;
            const char next = s[++i];
            // Only the two known escapes are taken; a sequence such as \n is refused and not
            // passed through as text.
            if (next != '"' && next != '\\') return false;
            out.push_back(next);
        } else if (c == '"') {
            // The closing quote must be the last character, so "a"b is refused.
            return i + 1 == s.size();
        } else {
            out.push_back(c);
        }
    }
    return false;  // no closing quote
}

template <class T>
bool ParseIntegral(std::string_view text, T& out) {
    // from_chars does not take a leading '+', so one is removed first, and a second one is
    // refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
    // refused only by the test against the end. It has written to out by then, so callers must not
    // use out after a false result. A value too large for T is refused through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The message must not be empty, since ParsedLine::ok() tells a refusal only by its error text.
ParsedLine Fail(std::string message) {
    ParsedLine p;
    p.error = std::move(message);
    return p;
}

ParsedLine Ok(DriverCommand c) {
    ParsedLine p;
    p.command = std::move(c);
    return p;
}

std::string Quote(std::string_view s) {
    return "\"" + eng::Excerpt(s) + "\"";
}

ParsedLine MalformedNumber(std::string_view verb, std::string_view text) {
    return Fail("malformed number " + Quote(text) + " for " + std::string(verb));
}

// Takes the raw text after the verb and not the split words, so that the spaces inside a quoted
// value are kept. For name "a  b" the key is name and the value keeps both spaces.
ParsedLine ParseSet(std::string_view rest) {
    rest = Trim(rest);
    size_t keyEnd = 0;
    while (keyEnd < rest.size() && !IsSpace(rest[keyEnd])) ++keyEnd;
    const std::string_view key = rest.substr(0, keyEnd);
    const std::string_view value = Trim(rest.substr(keyEnd));
    if (key.empty() || value.empty()) return Fail("usage: set KEY INT|\"TEXT\"");
    if (key.front() == '"') return Fail("set: the key is a bare word, not a quoted text");
    DriverCommand c;
    c.kind = Kind::Set;
    c.name = std::string(key);
    // The first character decides the type: 5 is stored as an int, "5" in quotes as a text.
    if (value.front() == '"') {
        std::string text;
        if (!ParseQuoted(value, text)) return Fail("set: malformed text " + eng::Excerpt(value));
        c.value = std::move(text);
    } else {
        int n = 0;
        if (!ParseInt32(value, n)) return MalformedNumber("set", value);
        c.value = n;
    }
    return Ok(std::move(c));
}

ParsedLine ParsePointer(Kind kind, std::string_view verb, const std::vector<std::string_view>& w) {
    DriverCommand c;
    c.kind = kind;
    // The word "tile" is reserved. "tap tile 12" names a tile, while "tap tile" alone is refused
    // and not taken as a path, so a forgotten tile name is reported. Other three-word lines are
    // refused too, so a path cannot contain spaces.
    if (w.size() == 3 && w[1] == "tile") {
        c.tile = true;
        c.name = std::string(w[2]);
        return Ok(std::move(c));
    }
    if (w.size() == 2 && w[1] != "tile") {
        c.name = std::string(w[1]);
        return Ok(std::move(c));
    }
    return Fail("usage: " + std::string(verb) + " PATH | " + std::string(verb) + " tile NAME");
}

ParsedLine ParseChoice(Kind kind, const std::vector<std::string_view>& w,
                       std::initializer_list<std::string_view> choices) {
    // The usage text is built from the same list that is matched below, so the two cannot drift
    // apart; for touch it reads "usage: touch on|off". The caller must pass at least the verb in
    // w.
    std::string usage = "usage: " + std::string(w[0]) + " ";
    bool first = true;
    for (auto ch : choices) {
        usage += (first ? "" : "|") + std::string(ch);
        first = false;
    }
    if (w.size() != 2) return Fail(usage);
    for (auto ch : choices) {
        if (w[1] == ch) {
            DriverCommand c;
            c.kind = kind;
            c.mode = std::string(ch);
            // Carries meaning for touch only; for the other choices it is false and mode holds the
            // answer.
            c.on = ch == "on";
            return Ok(std::move(c));
        }
    }
    return Fail(usage);
}

}  // namespace

std::string TooLong(std::string_view verb) {
    // The cast to an integer makes the limit print as 86400; to_string on the double would add six
    // decimals.
    return std::string(verb) + ": a command steps at most " +
           std::to_string(static_cast<int64_t>(kMaxStepSeconds)) + " seconds (a simulated day)";
}

bool ParseInt32(std::string_view text, int& out) {
    return ParseIntegral(text, out);
}
bool ParseInt64(std::string_view text, int64_t& out) {
    return ParseIntegral(text, out);
}
bool ParseUInt64(std::string_view text, uint64_t& out) {
    if (!text.empty() && text.front() == '-') return false;
    return ParseIntegral(text, out);
}
// from_chars also reads "inf" and "nan", which isfinite then refuses. Exponents are accepted, so
// "1e3" is 1000.
bool ParseFiniteDouble(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseScreenSize(std::string_view text, int& width, int& height) {
    // Splits at the first 'x', so a second one ends up in the height text and fails there, as in
    // "10x20x30".
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseInt32(text.substr(0, x), w) || !ParseInt32(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = w, height = h;
    return true;
}

ParsedLine ParseDriverLine(std::string_view line) {
    const std::string_view body = Trim(StripComment(line));
    // A blank or comment line succeeds with Kind::None, so callers see a command that does nothing
    // and no error. Past this point there is at least one word, which w[0] below relies on.
    if (body.empty()) return Ok({});
    const auto w = Words(body);
    const std::string_view verb = w[0];
    DriverCommand c;

    // The body is trimmed, so it begins with the verb, and cutting off the verb's length leaves
    // exactly its arguments.
    if (verb == "set") return ParseSet(body.substr(verb.size()));
    if (verb == "start") {
        if (w.size() > 2) return Fail("usage: start [SCENE]");
        c.kind = Kind::Start;
        if (w.size() == 2) c.name = std::string(w[1]);
        return Ok(std::move(c));
    }
    if (verb == "wait") {
        if (w.size() != 2) return Fail("usage: wait SECONDS");
        if (!ParseFiniteDouble(w[1], c.seconds)) return MalformedNumber(verb, w[1]);
        // These range tests need a finite number: NaN would compare false both times and pass as a
        // valid wait, but ParseFiniteDouble has already refused it.
        if (c.seconds < 0) return Fail("wait: SECONDS must not be negative");
        if (c.seconds > kMaxStepSeconds) return Fail(TooLong("wait"));
        c.kind = Kind::Wait;
        return Ok(std::move(c));
    }
    if (verb == "frames") {
        if (w.size() != 2) return Fail("usage: frames N");
        if (!ParseInt64(w[1], c.count)) return MalformedNumber(verb, w[1]);
        // The count is in frames while kMaxStepSeconds is in seconds, so only the sign is tested
        // here.
        if (c.count < 0) return Fail("frames: N must not be negative");
        c.kind = Kind::Frames;
        return Ok(std::move(c));
    }
    if (verb == "tap") return ParsePointer(Kind::Tap, verb, w);
    if (verb == "press") return ParsePointer(Kind::Press, verb, w);
    if (verb == "release") return ParsePointer(Kind::Release, verb, w);
    if (verb == "move") return ParsePointer(Kind::Move, verb, w);
    if (verb == "touch") return ParseChoice(Kind::Touch, w, {"on", "off"});
    if (verb == "ads") return ParseChoice(Kind::Ads, w, {"fill", "nofill", "fail"});
    if (verb == "store") return ParseChoice(Kind::Store, w, {"ok", "fail"});
    if (verb == "clock") {
        if (w.size() != 2) return Fail("usage: clock +SECONDS");
        // The number reader drops a leading '+', so "clock +3600" and "clock 3600" mean the same.
        if (!ParseInt64(w[1], c.count)) return MalformedNumber(verb, w[1]);
        if (c.count < 0) return Fail("clock: the clock only moves forward (+SECONDS)");
        // The limit is 100 * 365 * 86400 = 3153600000, which does not fit in 32 bits, so count has
        // to be an int64_t.
        if (c.count > kMaxClockShiftSeconds)
            return Fail("clock: at most " + std::to_string(kMaxClockShiftSeconds) +
                        " seconds (a century) a command");
        c.kind = Kind::Clock;
        return Ok(std::move(c));
    }
    if (verb == "crash") {
        if (w.size() != 2) return Fail("usage: crash STEPS");
        if (!ParseInt64(w[1], c.count)) return MalformedNumber(verb, w[1]);
        if (c.count < 1) return Fail("crash: STEPS counts from 1");
        c.kind = Kind::Crash;
        return Ok(std::move(c));
    }
    if (verb == "back") {
        if (w.size() != 1) return Fail("back takes no arguments");
        c.kind = Kind::Back;
        return Ok(std::move(c));
    }
    if (verb == "size") {
        if (w.size() != 2) return Fail("usage: size WxH");
        if (!ParseScreenSize(w[1], c.width, c.height))
            return Fail("size: WxH in pixels, each side 1.." + std::to_string(kMaxScreenSide) +
                        ", not " + Quote(w[1]));
        c.kind = Kind::Size;
        return Ok(std::move(c));
    }
    if (verb == "state" || verb == "quit") {
        if (w.size() != 1) return Fail(std::string(verb) + " takes no arguments");
        c.kind = verb == "state" ? Kind::State : Kind::Quit;
        return Ok(std::move(c));
    }
    // Verbs are compared exactly, so "Tap" ends up here as well.
    return Fail("unknown command " + Quote(verb));
}
