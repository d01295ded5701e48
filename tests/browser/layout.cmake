# tests of the browser: layout
