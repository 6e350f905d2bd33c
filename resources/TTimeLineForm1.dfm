object TimeLineForm1: TTimeLineForm1
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Scope 1'
  ClientHeight = 434
  ClientWidth = 740
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
