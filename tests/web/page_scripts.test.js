// The page's own scripts under node (node --test tests/web/page_scripts.test.js): the typing overlay
// (web/ime.js) with a stand-in document, and the SDK settings (web/native.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const WEB = path.join(__dirname, '..', '..', 'web');

// Just enough of a document for ime.js: elements with listeners, focus and a canvas of a given box.
function fakePage(canvasBox, search) {
  const doc = { activeElement: null, body: { appendChild() {} } };
  const makeElement = () => {
    const handlers = {};
    const el = {
      style: {}, value: '', setAttribute() {},
      addEventListener(type, fn) { (handlers[type] = handlers[type] || []).push(fn); },
      focus() { doc.activeElement = el; },
      blur() { doc.activeElement = null; },
      fire(type, props) {
        const e = Object.assign({ type, prevented: false, stopped: false, preventDefault() { this.prevented = true; },
                                  stopPropagation() { this.stopped = true; } }, props);
        (handlers[type] || []).forEach((fn) => fn(e));
        return e;
      },
    };
    return el;
  };
  doc.createElement = () => makeElement();
  doc.getElementById = () => ({ getBoundingClientRect: () => canvasBox });
  const context = { document: doc, TextEncoder, URLSearchParams, location: { search: search || '' }, console };
  context.self = context;
  vm.createContext(context);
  return context;
}

function load(context, file) {
  vm.runInContext(fs.readFileSync(path.join(WEB, file), 'utf8'), context, { filename: file });
}

test('the hidden input lies over the field, scaled from the window to the canvas as laid out', () => {
  const page = fakePage({ left: 10, top: 20, width: 900, height: 1600 });
  load(page, 'ime.js');
  page.farmIme.place(87.5, 321.25, 275, 45, 0, 450, 800);
  const input = page.document.activeElement;
  assert.ok(input, 'focused');
  assert.deepStrictEqual([input.style.left, input.style.top, input.style.width, input.style.height],
                         ['185px', '662.5px', '550px', '90px']);
  assert.strictEqual(input.style.display, 'block');
  assert.strictEqual(input.inputMode, 'text');
  page.farmIme.place(87.5, 321.25, 275, 45, 1, 450, 800);
  assert.strictEqual(input.inputMode, 'numeric');
  page.farmIme.hide();
  assert.strictEqual(page.document.activeElement, null);
  assert.strictEqual(input.style.display, 'none');
});

test('composed text, Backspace and Enter are queued in order; keys never reach the page below', () => {
  const page = fakePage({ left: 0, top: 0, width: 450, height: 800 });
  load(page, 'ime.js');
  page.farmIme.place(0, 0, 100, 40, 0, 450, 800);
  const input = page.document.activeElement;
  input.fire('compositionstart');
  input.value = 'zhang';
  input.fire('input', { isComposing: true });  // still composing: nothing yet
  assert.strictEqual(page.farmIme.take(4096), '');
  input.value = '张';
  input.fire('compositionend', { data: '张' });
  input.value = 'a';  // a key typed straight
  input.fire('input', {});
  const back = input.fire('keydown', { key: 'Backspace' });
  assert.ok(back.prevented && back.stopped);
  const press = input.fire('keypress', { key: 'x' });
  assert.ok(press.stopped);
  input.fire('beforeinput', { inputType: 'deleteContentBackward' });  // a phone keyboard's Backspace
  input.fire('compositionstart');
  input.fire('keydown', { key: 'Enter', isComposing: true });  // ends the composition, not the edit
  input.fire('compositionend', { data: '三丰' });
  input.fire('keydown', { key: 'Enter' });
  assert.strictEqual(page.farmIme.take(4096), '张a\b\b三丰\n');
  assert.strictEqual(input.value, '');
  assert.strictEqual(page.farmIme.take(4096), '');
});

test('the game takes the queue in whole characters within its buffer', () => {
  const cases = [
    { queued: '张三', max: 4, takes: ['张', '三'] },
    { queued: '张三', max: 6, takes: ['张三'] },
    { queued: 'ab张', max: 3, takes: ['ab', '张'] },
    { queued: '😀x', max: 4, takes: ['😀', 'x'] },
  ];
  for (const c of cases) {
    const page = fakePage({ left: 0, top: 0, width: 450, height: 800 });
    load(page, 'ime.js');
    page.farmIme.place(0, 0, 100, 40, 0, 450, 800);
    const input = page.document.activeElement;
    input.fire('compositionend', { data: c.queued });
    const got = [];
    for (let s; (s = page.farmIme.take(c.max));) got.push(s);
    assert.deepStrictEqual(got, c.takes, c.queued);
  }
});

test('the SDK settings come from self.farmSdk, then the query\'s sdk.* pairs', () => {
  const cases = [
    { search: '', given: undefined, settings: {} },
    { search: '?sdk.videoSeconds=1&sdk.wechatFails=true&sdk.subPackId=K&other=1&sdk.=x', given: undefined,
      settings: { videoSeconds: 1, wechatFails: true, subPackId: 'K' } },
    { search: '?sdk.wechatOpenId=o%201&sdk.appId=12', given: { appId: 3, checkAudit: true },
      settings: { appId: 12, checkAudit: true, wechatOpenId: 'o 1' } },
    { search: '?sdk.as={"a":1}', given: null, settings: { as: { a: 1 } } },
  ];
  for (const c of cases) {
    const page = fakePage({}, c.search);
    if (c.given !== undefined) page.farmSdk = c.given;
    load(page, 'native.js');
    assert.deepStrictEqual(JSON.parse(JSON.stringify(page.farmNative.settings())), c.settings, c.search);
  }
});
