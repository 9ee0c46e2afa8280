// A small static file server for the built page, on 127.0.0.1 and a free port. The tests serve
// the page themselves so that they need no other tool and can run side by side.
"use strict";

const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".ttf": "font/ttf",
  ".txt": "text/plain; charset=utf-8",
};

// Serves `root` until close() is called on the returned server; resolves to {server, origin}.
// `requests` collects the path of every request, for the tests that count them.
function serve(root, requests = []) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(urlPath);
    const file = path.join(base, urlPath.endsWith("/") ? urlPath + "index.html" : urlPath);
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": data.length,
        "Last-Modified": new Date(fs.statSync(file).mtimeMs).toUTCString(),
      });
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      resolve({server, origin: `http://127.0.0.1:${server.address().port}`});
    });
  });
}

module.exports = {serve};
