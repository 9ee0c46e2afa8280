// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

/**
 * @fileoverview The names that Closure must leave as they are in salimsem.js besides those of
 * Emscripten's own externs: the parts of Module.FS (EXPORTED_RUNTIME_METHODS) through which the
 * page's tests and measuring scripts read and write the game's files, and through which 내 기록's
 * program (records_engine.js) copies them.
 * @externs
 */

/** @const */
var SalimExportedFileSystem = {};
SalimExportedFileSystem.analyzePath = function (path) {};
/** @type {boolean} */
SalimExportedFileSystem.exists;
SalimExportedFileSystem.readFile = function (path, options) {};
/** @type {string} */
SalimExportedFileSystem.encoding;
SalimExportedFileSystem.writeFile = function (path, data) {};
SalimExportedFileSystem.unlink = function (path) {};
SalimExportedFileSystem.mkdir = function (path) {};
SalimExportedFileSystem.readdir = function (path) {};
SalimExportedFileSystem.stat = function (path) {};
/** @type {number} */
SalimExportedFileSystem.mode;
SalimExportedFileSystem.isDir = function (mode) {};
SalimExportedFileSystem.open = function (path, flags) {};
SalimExportedFileSystem.write = function (stream, bytes, offset, length) {};
SalimExportedFileSystem.read = function (stream, bytes, offset, length, position) {};
SalimExportedFileSystem.utime = function (path, atime, mtime) {};
/** @type {number} */
SalimExportedFileSystem.size;
/** @type {Date} */
SalimExportedFileSystem.mtime;
SalimExportedFileSystem.close = function (stream) {};
