# tests of the browser: logic
