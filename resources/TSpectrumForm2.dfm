object SpectrumForm2: TSpectrumForm2
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Spectrum Display 2'
  ClientHeight = 400
  ClientWidth = 642
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
