// Reads GIFT on standard input and prints what gift-pegjs makes of it, as JSON, on standard
// output. A file it cannot read ends the script with status 1 and the parser's message (with
// the line and column) on standard error.
'use strict';

const { parse } = require('gift-pegjs');

const chunks = [];
process.stdin.on('data', (chunk) => chunks.push(chunk));
process.stdin.on('end', () => {
  const text = Buffer.concat(chunks).toString('utf8');
  let questions;
  try {
    questions = parse(text);
  } catch (error) {
    const where = error.location ? ` (line ${error.location.start.line}, column ${error.location.start.column})` : '';
    process.stderr.write(`${error.message}${where}\n`);
    process.exit(1);
  }
  process.stdout.write(JSON.stringify(questions));
});
