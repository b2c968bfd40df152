// The folder version's module, fetched from the server beside the page: the file is the module
// gzipped, which the browser's own decompression unpacks, as the single file's. The page names it
// with its build's tag, its size and its SHA-256, and the size and SHA-256 of the module inside (a
// data block that assemble_page.py writes), and runs only those bytes: the file as built, or the
// module itself from a server that sends the file as gzip-encoded, which the browser then unpacks.
// Whatever keeps it from having them (the network cut, an error status, a web page sent instead,
// another build's module, a file cut short or damaged) is thrown as a ModuleFileProblem: what went
// wrong, with the file's address, and what to do, in Spanish, for a teacher to act on or pass on to
// whoever keeps the server. Any other failure is the browser's.
"use strict";

class ModuleFileProblem extends Error {
  constructor(problem, advice) {
    super(problem);
    this.problem = problem;
    this.advice = advice;
  }
}

const WASM_MAGIC = [0x00, 0x61, 0x73, 0x6d];
const GZIP_MAGIC = [0x1f, 0x8b];
const ASK_THE_SERVER = "avise a quien administra el servidor web";
const COPY_AGAIN = `${ASK_THE_SERVER} para que copie de nuevo, de una misma versión, todos los archivos de la carpeta site`;

function sentence(text) {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

function moduleFileAddress(description) {
  const address = new URL(description.url, location.href);
  address.search = "";
  return address.href;
}

function networkCut(address) {
  return new ModuleFileProblem(
    `No se pudo descargar el programa, el archivo grafexp.wasm (${address}): la conexión con el servidor web se cortó.`,
    `Compruebe la conexión a la red y vuelva a cargar la página. Si vuelve a pasar, ${ASK_THE_SERVER}.`);
}

function refused(address, response) {
  const answer = `${response.status} ${response.statusText}`.trim();
  const advice = response.status >= 500
    ? `Vuelva a cargar la página dentro de unos minutos. Si sigue igual, ${ASK_THE_SERVER}.`
    : `${sentence(ASK_THE_SERVER)}: el archivo grafexp.wasm tiene que estar en la misma carpeta que esta página.`;
  return new ModuleFileProblem(
    `El servidor web respondió «${answer}» al pedir el programa, el archivo grafexp.wasm (${address}).`, advice);
}

// Said of the server's type, or of the bytes: a "<" first, after any byte-order mark and spaces.
function looksLikeWebPage(response, bytes) {
  if ((response.headers.get("Content-Type") || "").toLowerCase().includes("text/html")) return true;
  let start = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
  while (start < bytes.length && [0x20, 0x09, 0x0a, 0x0d].includes(bytes[start])) start++;
  return bytes[start] === 0x3c;
}

function hex(digest) {
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

function startsWith(bytes, magic) {
  return magic.every((byte, i) => bytes[i] === byte);
}

// Whether `bytes` are those of `file`, {bytes, sha256}, which begins with `magic`.
async function isFile(file, magic, bytes) {
  if (bytes.length !== file.bytes || !startsWith(bytes, magic)) return false;
  // Outside a secure context (plain http to another machine) the browser has no digest to give.
  return !crypto.subtle || hex(await crypto.subtle.digest("SHA-256", bytes)) === file.sha256;
}

// A stream of the bytes that gzipped `bytes` unpack to.
function gunzipped(bytes) {
  const decompression = new DecompressionStream("gzip");
  const writer = decompression.writable.getWriter();
  writer.write(bytes).catch(() => {}); // a failure is the readable side's to report
  writer.close().catch(() => {});
  return decompression.readable;
}

// What gzipped `bytes` unpack to, or null when they do not unpack (cut short, or damaged).
async function unpackedOrNull(bytes) {
  try {
    return new Uint8Array(await new Response(gunzipped(bytes)).arrayBuffer());
  } catch (error) {
    return null;
  }
}

// The module in the bytes that came, when they are this build's file or its module unpacked; else
// what they are, in the order that tells the most: a web page in its place, a whole module of
// another build, a file cut short, or damaged.
async function checkModuleBytes(description, address, response, bytes) {
  if (looksLikeWebPage(response, bytes)) {
    throw new ModuleFileProblem(
      `El servidor web envió una página web en lugar del programa, el archivo grafexp.wasm (${address}).`,
      `${sentence(ASK_THE_SERVER)}: falta el archivo grafexp.wasm en la carpeta de esta página, o el servidor envía otra página en su lugar.`);
  }
  const packed = startsWith(bytes, GZIP_MAGIC);
  const module = packed ? await unpackedOrNull(bytes) : bytes;
  const isThisModule = module !== null && (await isFile(description.unpacked, WASM_MAGIC, module));
  // The packed file is taken only as it was built: one that differs is damaged, whatever it unpacks to.
  if (isThisModule && (!packed || (await isFile(description, GZIP_MAGIC, bytes)))) return module;
  if (module && !isThisModule && WebAssembly.validate(module)) {
    throw new ModuleFileProblem(
      `El servidor web envió otra versión del programa, el archivo grafexp.wasm (${address}), que no es la de esta página.`,
      `Vuelva a cargar la página. Si sigue igual, ${COPY_AGAIN}.`);
  }
  const expected = packed ? description.bytes : description.unpacked.bytes;
  if (bytes.length < expected) {
    throw new ModuleFileProblem(
      `El programa, el archivo grafexp.wasm (${address}), llegó incompleto: ${bytes.length} de ${expected} bytes.`,
      `Vuelva a cargar la página. Si sigue igual, ${COPY_AGAIN}.`);
  }
  throw new ModuleFileProblem(
    `El programa que envió el servidor web, el archivo grafexp.wasm (${address}), está dañado.`,
    `${sentence(COPY_AGAIN)}. Después, vuelva a cargar la página.`);
}

// The module's bytes, checked and unpacked; `description` is {url, bytes, sha256, unpacked: {bytes, sha256}}.
async function fetchModuleFile(description) {
  const address = moduleFileAddress(description);
  let response;
  let bytes;
  try {
    // Read whole rather than streamed, so that a server that does not know the module's type serves it too.
    response = await fetch(description.url);
    if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    console.error(error);
    throw networkCut(address);
  }
  if (!response.ok) throw refused(address, response);
  return checkModuleBytes(description, address, response, bytes);
}
