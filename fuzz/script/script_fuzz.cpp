// The runner's script reader: any text gives either commands or one error naming its line,
// and every command it accepts is written back by the recorder as a line that reads back
// as the same command (a recorded session must replay).
//
// Run: fuzz_script -max_len=4096 -dict=fuzz/script/script.dict [corpus folders]

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fuzz_support.h"
#include "platform/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    loom::ParsedScript parsed = loom::parseScript(text);
    if (!parsed.ok) {
        if (parsed.error.rfind("line ", 0) != 0 || !parsed.commands.empty())
            fuzz::fail("a refused script must name its line and keep no commands: " + parsed.error);
        return 0;
    }
    for (const loom::ScriptCommand& command : parsed.commands) {
        std::string line = loom::formatScriptCommand(command);
        loom::ParsedScript again = loom::parseScript(line);
        if (!again.ok || again.commands.size() != 1)
            fuzz::fail("recorded line \"" + line + "\" does not read back: " + again.error);
        const loom::ScriptCommand& back = again.commands.front();
        if (back.kind != command.kind || loom::formatScriptCommand(back) != line)
            fuzz::fail("recorded line \"" + line + "\" reads back as \"" +
                       loom::formatScriptCommand(back) + "\"");
    }
    return 0;
}
