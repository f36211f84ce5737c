#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The readers of everything a user's files or a stranger's files can hand the
// program, each as a function of raw bytes. libFuzzer drives them one target
// a program (fuzz_entry.cpp); the regression test runs every kept input through
// them under the normal build.
namespace tallyrix::fuzz {

using Body = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    Body body;
};

// Every target, by the name of its program "fuzz_<name>".
std::span<const Target> targets();

// The application object some readers need (fonts, image readers), on the
// offscreen platform; made once.
void startApplication();

}  // namespace tallyrix::fuzz
