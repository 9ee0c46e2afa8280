// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Byte helpers of the log store: its rows are kept as the bytes the game wrote.

export function concat(parts) {
  var length = parts.reduce(function (sum, part) {
    return sum + part.length;
  }, 0);
  var out = new Uint8Array(length);
  var at = 0;
  parts.forEach(function (part) {
    out.set(part, at);
    at += part.length;
  });
  return out;
}

export function startsWith(bytes, prefix) {
  if (bytes.length < prefix.length) {
    return false;
  }
  for (var i = 0; i < prefix.length; i++) {
    if (bytes[i] !== prefix[i]) {
      return false;
    }
  }
  return true;
}

// The lines of a text, each with its line end; the last may have none.
export function lines(bytes) {
  var out = [];
  var start = 0;
  for (var i = 0; i < bytes.length; i++) {
    if (bytes[i] === 10) {
      out.push(bytes.subarray(start, i + 1));
      start = i + 1;
    }
  }
  if (start < bytes.length) {
    out.push(bytes.subarray(start));
  }
  return out;
}

export function lineText(line) {
  return Array.prototype.join.call(line, ",");
}

export function sameBytes(known, row) {
  if (!known || known.bytes.length !== row.bytes.length) {
    return false;
  }
  for (var i = 0; i < row.bytes.length; i++) {
    if (known.bytes[i] !== row.bytes[i]) {
      return false;
    }
  }
  return true;
}
