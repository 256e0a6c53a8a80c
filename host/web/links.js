// Patterns in the page's address, so that a link carries a world:
//
//   index.html#rle=PACKED&rule=B3/S23&world=1024x1024&speed=60
//
// PACKED is the pattern's RLE text compressed with deflate (raw, RFC 1951)
// and written in base64url (RFC 4648 §5, no padding): the pattern travels
// in the address's fragment, which the browser never sends to any server.
// rule, world and speed beside it are --rule, --world and --speed, as in
// the query; world is there for a world other than the system's 136 x 60.
// Also the "Copy link" button that makes such links, and what the page
// says over the screen about a link it could not open.
// Bytes as base64url, and back.
export function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
export function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds a character base64url does not use');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function through(stream, bytes) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

// The pattern's text, packed for the address.
export async function packPattern(text) {
  return toBase64Url(await through(new CompressionStream('deflate-raw'), new TextEncoder().encode(text)));
}

// The most a link's pattern may unpack to: 64 MiB. The largest world,
// 4096 x 4096, written as RLE or plaintext is about 16 MiB at worst (a
// character a cell, a line's end a row), so a link of any world fits four
// times over, while a small link that unpacks to gigabytes is refused
// after 64 MiB, long before it could take the browser's memory. (The
// program's readers take pattern files up to 256 MiB; the page holds a
// link's pattern twice over while it hands it to the program.)
export const LINK_PATTERN_LIMIT = 64 * 1024 * 1024;
const tooLarge = () => new Error(`it unpacks to more than ${LINK_PATTERN_LIMIT / 1024 / 1024} MiB, more than any world holds`);

// Raw deflate `bytes` inflated piece by piece, given up as soon as more
// than `limit` bytes have come out: the bytes, or an Error with the reason.
async function inflateAtMost(bytes, limit) {
  const pieces = [];
  let size = 0;
  const keep = (piece) => {
    size += piece.length;
    if (size > limit) throw tooLarge();
    pieces.push(piece);
  };
  if (typeof DecompressionStream === 'function') {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    for (;;) {
      let step;
      try {
        step = await reader.read();
      } catch (e) {
        throw new Error('it is cut short, or not a packed pattern');
      }
      if (step.done) break;
      try {
        keep(step.value);
      } catch (e) {
        reader.cancel().catch(() => {});
        throw e;
      }
    }
  } else {
    // pako, fed a few kilobytes at a time: each comes out as a few
    // megabytes at most (deflate's ratio is about 1000 to 1).
    const inflater = new window.pako.Inflate({ raw: true });
    inflater.onData = keep;
    const STEP = 4096;
    for (let at = 0; at < bytes.length && !inflater.ended; at += STEP) {
      inflater.push(bytes.subarray(at, at + STEP), at + STEP >= bytes.length);
      if (inflater.err) break;
    }
    if (inflater.err || !inflater.ended) throw new Error('it is cut short, or not a packed pattern');
  }
  const plain = new Uint8Array(size);
  let at = 0;
  for (const piece of pieces) {
    plain.set(piece, at);
    at += piece.length;
  }
  return plain;
}

// The bytes of a packed pattern; throws with a reason when it is not one.
export async function unpackPatternBytes(packed, limit = LINK_PATTERN_LIMIT) {
  let bytes;
  try {
    bytes = fromBase64Url(packed);
  } catch (e) {
    throw new Error('it is cut short, or not a packed pattern');
  }
  const plain = await inflateAtMost(bytes, limit);
  if (plain.length === 0) throw new Error('it holds no pattern');
  return plain;
}

// What the address's fragment holds: { rle, rule, world, speed }, each
// null when it is not there. A rule written with its torus
// ("B3/S23:T1024,1024", as links of other worlds once carried it, cut at
// the comma) gives the rule alone; the world then comes from the
// pattern's own header (worldOf).
export function readLink(hash) {
  const p = new URLSearchParams(hash.replace(/^#/, ''));
  const rule = p.get('rule');
  return { rle: p.get('rle'), rule: rule === null ? null : rule.split(':')[0], world: p.get('world'), speed: p.get('speed') };
}

// The rule text an RLE text's header names ("x = 3, y = 3, rule =
// B36/S23:T72,48"), or null.
function ruleTextOf(rle) {
  const m = /^x\s*=.*?rule\s*=\s*(\S+)/m.exec(rle);
  return m ? m[1] : null;
}

// The rule an RLE text's header names ("B36/S23"), without its torus; or null.
export function ruleOf(rle) {
  const text = ruleTextOf(rle);
  return text ? text.split(':')[0] : null;
}

// The world, as --world writes it ("1024x1024"), that an RLE text's header
// names with its rule's torus (":T1024,1024"); or null.
export function worldOf(rle) {
  const m = /:T\s*(\d+)\s*,\s*(\d+)\s*$/.exec(ruleTextOf(rle) || '');
  return m ? `${m[1]}x${m[2]}` : null;
}

// Whether an RLE text is a whole world: as wide and high as the world its
// header names (136 x 60 when it names none).
function isWholeWorld(rle) {
  const size = /^x\s*=\s*(\d+)\s*,\s*y\s*=\s*(\d+)/m.exec(rle);
  return size !== null && `${size[1]}x${size[2]}` === (worldOf(rle) || '136x60');
}

// The page's address carrying `rle` with its rule and world, and `speed`
// (when given).
export async function linkTo(rle, speed) {
  let hash = `#rle=${await packPattern(rle)}`;
  const rule = ruleOf(rle), world = worldOf(rle);
  if (rule) hash += `&rule=${rule}`;
  if (world) hash += `&world=${world}`;
  if (speed) hash += `&speed=${speed}`;
  return `${location.origin}${location.pathname}${hash}`;
}

// What the page says over the screen about a link it could not open
// (#told): `text`, until its OK, a key for the program or a press on the
// screen.
export function tellOverScreen(text) {
  const box = document.getElementById('told');
  document.getElementById('told-text').textContent = text;
  box.hidden = false;
  const close = () => { box.hidden = true; };
  document.getElementById('told-close').onclick = close;
  window.addEventListener('keydown', close, { once: true, capture: true });
  document.getElementById('canvas').addEventListener('pointerdown', close, { once: true });
}

// "Copy link" (#copy-link): the page's address carrying patternText() (the
// marked block, or the whole world; null while no program runs), its rule,
// world and speed(); put on the clipboard and shown in #link too, for a browser
// that keeps the clipboard from the page.
export function startCopyLink(patternText, speed, say) {
  const field = document.getElementById('link');
  document.getElementById('copy-link').addEventListener('click', async () => {
    const rle = patternText();
    if (rle === null) return;
    const address = await linkTo(rle, speed());
    field.value = address;
    field.hidden = false;
    const what = isWholeWorld(rle) ? 'the world' : 'the marked block';
    try {
      await navigator.clipboard.writeText(address);
      say(`A link to ${what} is on the clipboard.`);
    } catch (e) {
      say(`A link to ${what} is below; the browser kept the clipboard from the page.`);
    }
  });
  field.addEventListener('focus', () => field.select());
  // Another link typed into the address changes only the fragment: the page
  // starts again for it (asking first once the world was worked).
  window.addEventListener('hashchange', () => { if (readLink(location.hash).rle !== null) location.reload(); });
}
