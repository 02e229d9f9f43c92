// The game's rules on WebAssembly: the replay runner built for the web and run under node must
// print what the desktop's prints, byte for byte, and compose the same pixels.
import { strict as assert } from 'node:assert';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { nativeReplay, root, webReplay } from './paths.mjs';
import { readPng } from './png.mjs';

function run(native, args) {
  const [command, prefix] = native
    ? [nativeReplay, []]
    : [process.execPath, ['--no-experimental-fetch', webReplay]];
  const result = spawnSync(command, [...prefix, ...args], { maxBuffer: 64 << 20 });
  if (result.error) throw result.error;
  return result;
}

const scripts = readdirSync(join(root, 'tests/replays')).filter((f) => f.endsWith('.script'));

test('there are replay scripts to compare', () => assert.ok(scripts.length >= 3));

for (const script of scripts) {
  test(`${script}: the same states and cues under node`, () => {
    const args = ['--seed', '7', '--cues', join(root, 'tests/replays', script)];
    const native = run(true, args);
    const web = run(false, args);
    assert.equal(native.status, 0, native.stderr.toString());
    assert.equal(web.status, native.status, web.stderr.toString());
    assert.ok(native.stdout.length > 0);
    assert.ok(web.stdout.equals(native.stdout), `${script}: the outputs differ`);
  });
}

test('bad input stops both runners alike', () => {
  for (const args of [['--frame-ms', 'x', '-'], ['--frame-ms', '0x10', '-'], ['nosuchfile']]) {
    const native = run(true, args);
    const web = run(false, args);
    assert.equal(native.status, 2);
    assert.equal(web.status, 2, args.join(' '));
    assert.equal(web.stderr.toString(), native.stderr.toString());
  }
});

test('frames composed on WebAssembly are the desktop frames, pixel for pixel', () => {
  const dirs = [mkdtempSync(join(tmpdir(), 'velquara-native-')),
                mkdtempSync(join(tmpdir(), 'velquara-web-'))];
  try {
    const script = join(root, 'tests/replays/feature.script');
    dirs.forEach((dir, i) => {
      const r = run(i === 0, ['--seed', '7', '--png', dir, script]);
      assert.equal(r.status, 0, r.stderr.toString());
    });
    const frames = readdirSync(dirs[0]).sort();
    assert.ok(frames.length > 0);
    assert.deepEqual(readdirSync(dirs[1]).sort(), frames);
    for (const name of frames) {
      const a = readPng(join(dirs[0], name));
      const b = readPng(join(dirs[1], name));
      assert.equal(b.width, a.width);
      assert.ok(a.rgba.equals(b.rgba), `${name} differs`);
    }
  } finally {
    dirs.forEach((dir) => rmSync(dir, { recursive: true, force: true }));
  }
});
