// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// ESLint's recommended rules over the page's code (web/), run by `make lint-web` (so `make test`)
// with the ESLint of the tests' packages (tests/web/package.json), which these come from too.
import {createRequire} from "node:module";

const require = createRequire(new URL("tests/web/package.json", import.meta.url));
const js = require("@eslint/js");
const globals = require("globals");

export default [
  {
    files: ["web/**/*.js"],
    ...js.configs.recommended,
  },
  {
    files: ["web/**/*.js"],
    rules: {
      // A caught error the code lets go on purpose keeps its name, which says what went wrong.
      "no-unused-vars": ["error", {caughtErrors: "none"}],
    },
  },
  {
    files: ["web/**/*.js"],
    ignores: ["web/sw.js", "web/web_main.js", "web/closure_externs.js"],
    languageOptions: {ecmaVersion: 2022, sourceType: "module", globals: {...globals.browser}},
  },
  {
    // The service worker is a classic worker script, not a module.
    files: ["web/sw.js"],
    languageOptions: {ecmaVersion: 2022, sourceType: "script", globals: {...globals.serviceworker}},
  },
  {
    // Closure's externs for salimsem.js: declarations of names to keep, never run, whose
    // parameters only say what each function takes.
    files: ["web/closure_externs.js"],
    languageOptions: {ecmaVersion: 2022, sourceType: "script"},
    rules: {"no-unused-vars": "off"},
  },
  {
    // The game's half, placed into salimsem.js by Emscripten, whose names it uses.
    files: ["web/web_main.js"],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: "script",
      globals: {
        ...globals.browser,
        Module: "writable",
        ...Object.fromEntries(
          [
            "FS", "err", "UTF8ToString", "stackSave", "stackAlloc", "stackRestore", "stringToUTF8",
            "lengthBytesUTF8", "addRunDependency", "removeRunDependency",
          ].map((name) => [name, "readonly"])
        ),
      },
    },
    rules: {
      // Its functions are called by the game's C++ (EM_JS and ccall) and by the page.
      "no-unused-vars": ["error", {vars: "local", caughtErrors: "none"}],
    },
  },
];
