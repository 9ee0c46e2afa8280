// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/fonts/embedded_font.h"

#include <cstddef>
#include <cstdint>

#if defined(SALIM_EMBEDDED_FONT_PATH)

// The font file is pulled in by the assembler's .incbin rather than written out as a C array:
// a 2.5 MB array literal would take the compiler far longer and far more memory to read than
// the assembler takes to copy the bytes. This needs GCC or Clang (GNU assembler syntax).

#define SALIM_STRINGIFY_(x) #x
#define SALIM_STRINGIFY(x) SALIM_STRINGIFY_(x)
// C names carry a leading underscore in the assembler on macOS and 32-bit Windows.
#define SALIM_ASM_SYMBOL(name) SALIM_STRINGIFY(__USER_LABEL_PREFIX__) #name

#if defined(__APPLE__)
#define SALIM_RODATA_BEGIN ".section __TEXT,__const\n"
#define SALIM_RODATA_END ".text\n"
#define SALIM_SYMBOL_TYPE(name)
#define SALIM_SYMBOL_SIZE(name)
#elif defined(_WIN32)
#define SALIM_RODATA_BEGIN ".section .rdata,\"dr\"\n"
#define SALIM_RODATA_END ".text\n"
#define SALIM_SYMBOL_TYPE(name)
#define SALIM_SYMBOL_SIZE(name)
#else
// On ELF the section stack returns the compiler to whatever section it was in.
#define SALIM_RODATA_BEGIN ".pushsection .rodata\n"
#define SALIM_RODATA_END ".popsection\n"
#define SALIM_SYMBOL_TYPE(name) ".type " SALIM_ASM_SYMBOL(name) ", %object\n"
#define SALIM_SYMBOL_SIZE(name) ".size " SALIM_ASM_SYMBOL(name) ", . - " SALIM_ASM_SYMBOL(name) "\n"
#endif

asm(SALIM_RODATA_BEGIN
    // The alignment lets FreeType read the font's 32-bit table fields in place.
    ".balign 16\n"
    ".globl " SALIM_ASM_SYMBOL(salim_embedded_font_begin) "\n"
    SALIM_SYMBOL_TYPE(salim_embedded_font_begin)
    SALIM_ASM_SYMBOL(salim_embedded_font_begin) ":\n"
    ".incbin \"" SALIM_EMBEDDED_FONT_PATH "\"\n"
    SALIM_SYMBOL_SIZE(salim_embedded_font_begin)
    "salim_embedded_font_end_:\n"
    ".balign 8\n"
    ".globl " SALIM_ASM_SYMBOL(salim_embedded_font_size) "\n"
    SALIM_SYMBOL_TYPE(salim_embedded_font_size)
    SALIM_ASM_SYMBOL(salim_embedded_font_size) ":\n"
    ".quad salim_embedded_font_end_ - " SALIM_ASM_SYMBOL(salim_embedded_font_begin) "\n"
    SALIM_SYMBOL_SIZE(salim_embedded_font_size)
    SALIM_RODATA_END);

extern "C" {
extern const unsigned char salim_embedded_font_begin[];
extern const std::uint64_t salim_embedded_font_size;
}

namespace salim {

std::span<const unsigned char> embedded_font_data() {
    return {salim_embedded_font_begin, static_cast<std::size_t>(salim_embedded_font_size)};
}

}  // namespace salim

#else

namespace salim {

std::span<const unsigned char> embedded_font_data() {
    return {};
}

}  // namespace salim

#endif
